/*
 * Compares the catalogue's English with a stored EnglishRecord, and builds the bytes of a new
 * record. Compare matches catalogue files to recorded files by name, then pairs the strings of a
 * file through FilePairing by element id: unpaired catalogue strings are new, recorded strings
 * left over are removed, and paired strings whose English differs are either followed
 * (untranslated in `code`) or reported with their old English under PlaceOf. RecordBytes writes
 * each catalogue string that has English, keeping the old English at the places `old` lists.
 */
#include "editor/english/EnglishComparison.h"

#include <vector>

namespace lingua::editor::english {

namespace {

// Pairs the strings of one file with its recorded strings. Most files keep
// their strings in order, so the walk tries the next recorded string first
// and builds a lookup by name only for a file where that fails.
class FilePairing {
public:
    explicit FilePairing(const RecordedFile& recorded) : m_recorded(recorded), m_used(recorded.strings.size()) {}

    // The recorded string of element `id`, or null when none is left.
    const RecordedString* Pair(std::string_view id)
    {
        const auto& strings = m_recorded.strings;
        if (m_next < strings.size() && !m_used[m_next] && strings[m_next].id == id)
            return Take(m_next);
        // Built once, on the first miss. Indices go in from last to first so back() is the
        // earliest: ids A, B, A give A -> [2, 0], and two lookups of A take 0, then 2.
        if (m_byName.empty() && !strings.empty())
            for (std::size_t i = strings.size(); i-- > 0;)
                m_byName[strings[i].id].push_back(i); // the first occurrence last, taken first
        const auto found = m_byName.find(id);
        if (found == m_byName.end())
            return nullptr;
        // Entries the in-order path already took stay in these lists and are skipped here through
        // m_used.
        while (!found->second.empty()) {
            const std::size_t index = found->second.back();
            found->second.pop_back();
            if (!m_used[index])
                return Take(index);
        }
        return nullptr;
    }
    std::size_t Unpaired() const { return m_recorded.strings.size() - m_paired; }

private:
    const RecordedString* Take(std::size_t index)
    {
        m_used[index] = true;
        ++m_paired;
        // After a lookup by name the in-order walk resumes just past the string taken.
        m_next = index + 1;
        return &m_recorded.strings[index];
    }

    const RecordedFile& m_recorded;
    std::vector<bool> m_used;
    std::size_t m_next = 0;
    std::size_t m_paired = 0;
    std::unordered_map<std::string_view, std::vector<std::size_t>> m_byName;
};

} // namespace

Comparison Compare(const catalogue::CTextCatalogue& catalogue, std::string_view code, const EnglishRecord& record)
{
    Comparison result;
    std::unordered_map<std::string_view, std::size_t> recordedFiles;
    recordedFiles.reserve(record.Files().size());
    for (std::size_t f = 0; f < record.Files().size(); ++f)
        recordedFiles.emplace(record.Files()[f].name, f);
    std::vector<bool> filePaired(record.Files().size());
    std::size_t paired = 0;

    const auto& files = catalogue.Files();
    for (std::size_t file = 0; file < files.size(); ++file) {
        const LanguageFileRecords& strings = *files[file];
        const auto recorded = recordedFiles.find(catalogue.FileName(file));
        // A file with no recorded file of its name, or a second catalogue file of a name already
        // paired, counts every string with English as new.
        if (recorded == recordedFiles.end() || filePaired[recorded->second]) {
            for (std::size_t s = 0; s < strings.StringCount(); ++s)
                result.newStrings += !strings.English(s).empty();
            continue;
        }
        filePaired[recorded->second] = true;
        FilePairing pairing(record.Files()[recorded->second]);
        for (std::size_t s = 0; s < strings.StringCount(); ++s) {
            const std::string_view english = strings.English(s);
            if (english.empty())
                continue;
            const RecordedString* old = pairing.Pair(strings.Id(s));
            if (!old) {
                ++result.newStrings;
                continue;
            }
            ++paired;
            if (old->english == english)
                continue;
            // Untranslated in `code`: nothing to review, only counted so the record can follow the
            // new English.
            if (strings.Text(s, code).empty())
                ++result.followed;
            else
                result.changed.emplace(PlaceOf(file, s), std::string(old->english));
        }
    }
    // Recorded strings left unpaired, including those of recorded files no longer in the
    // catalogue: 10 recorded and 7 paired give 3 removed.
    result.removedStrings = record.StringCount() - paired;
    return result;
}

std::string RecordBytes(const catalogue::CTextCatalogue& catalogue, std::string_view installation,
                        std::string_view code, const EnglishByPlace& old)
{
    RecordWriter writer(installation, code);
    const auto& files = catalogue.Files();
    for (std::size_t file = 0; file < files.size(); ++file) {
        const LanguageFileRecords& strings = *files[file];
        writer.AddFile(catalogue.FileName(file));
        for (std::size_t s = 0; s < strings.StringCount(); ++s) {
            const std::string_view english = strings.English(s);
            if (english.empty())
                continue;
            // Places in `old` keep their old English, so a changed string is still changed in the
            // new record.
            const auto kept = old.empty() ? old.end() : old.find(PlaceOf(file, s));
            writer.AddString(strings.Id(s), kept == old.end() ? english : std::string_view(kept->second));
        }
    }
    return writer.Take();
}

} // namespace lingua::editor::english
