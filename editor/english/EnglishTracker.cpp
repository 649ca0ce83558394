/*
 * Tracks, per installation and language, the English each translation was made for. Records lie in
 * a user folder under a name hashed from the installation key and language code, with up to 16
 * collision numbers; Open reads or creates the record, compares it with the catalogue and keeps
 * the changed places in m_changed. Edits move places between m_changed and m_settled, and Confirm
 * and Delivered drop places and rewrite the record with the old English still pending, so a place
 * stays flagged until it leaves both maps. The other methods act only while m_catalogue is set by
 * a successful Open.
 */
#include "editor/english/EnglishTracker.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "common/LanguageFile.h"
#include "platform/DebugOutput.h"
#include "platform/ProgramPath.h"
#include "platform/UserFiles.h"
#include "platform/UserFolders.h"

namespace lingua::editor::english {

namespace {

// Two records whose names hash alike get the next free number.
constexpr int kMaxNameCollisions = 16;

// 64-bit FNV-1a over the bytes; used only to name record files.
std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string RecordName(const std::string& key, const std::string& code, int collision)
{
    char name[48];
    // 16 hex digits from the installation key and code joined by LF; collision 0 adds no suffix,
    // collision 2 adds "-2" before ".english".
    std::snprintf(name, sizeof name, "%016" PRIx64, Fnv1a(key + '\n' + code));
    return std::string(name) + (collision ? "-" + std::to_string(collision) : std::string()) + ".english";
}

} // namespace

std::string EnglishTracker::DefaultFolder()
{
    std::string folder;
    if (!platform::CreateUserFolder(platform::UserStateFolder(), "linguadesk/english", folder))
        return {};
    return folder;
}

std::string EnglishTracker::RecordPath(const std::string& code) const
{
    // The first name that is free or holds this installation's record.
    for (int collision = 0; collision < kMaxNameCollisions; ++collision) {
        const std::string path = m_folder + "/" + RecordName(m_key, code, collision);
        std::string bytes;
        // The first name that cannot be read or decoded is taken, so a damaged record there is
        // written over; a record of another installation or language with the same hash is passed
        // by. After 16 such names none is left.
        if (!platform::ReadUserFile(path, bytes))
            return path;
        EnglishRecord record;
        if (!record.Decode(std::move(bytes)) || (record.Installation() == m_key && record.Language() == code))
            return path;
    }
    return {};
}

platform::FileResult EnglishTracker::ReadRecord(const std::string& code, EnglishRecord& record, bool& found) const
{
    found = false;
    for (int collision = 0; collision < kMaxNameCollisions; ++collision) {
        std::string bytes;
        const platform::FileResult read =
            platform::ReadUserFile(m_folder + "/" + RecordName(m_key, code, collision), bytes);
        // A missing name ends the search with found false, since RecordPath takes the first free
        // name.
        if (!read && read.Error() == std::errc::no_such_file_or_directory)
            return {};
        // Any other read error goes to the caller: Open then fails, while Delivered and
        // CountChanged skip that language.
        if (!read)
            return read;
        // A damaged record is as good as none: the English is taken anew.
        if (!record.Decode(std::move(bytes)))
            return {};
        if (record.Installation() == m_key && record.Language() == code) {
            found = true;
            return {};
        }
    }
    return {};
}

bool EnglishTracker::Write(const std::string& code, const EnglishByPlace& old)
{
    const std::string path = RecordPath(code);
    if (path.empty()) {
        // Every name holds the record of another installation or language.
        m_failure = platform::FileResult::Failed(EEXIST);
        return false;
    }
    // `old` keeps the old English at its places, so they show as changed again on the next Open.
    if (platform::FileResult written = platform::ReplaceUserFile(path, RecordBytes(*m_catalogue, m_key, code, old));
        !written) {
        m_failure = written;
        platform::DebugOutput("LinguaDesk! English record not written: " + path + " (" + written.Reason() + ")");
        return false;
    }
    return true;
}

bool EnglishTracker::Open(const std::string& installationFolder, const std::string& folder,
                          const catalogue::CTextCatalogue& catalogue)
{
    // Everything is reset first; any failure below leaves m_catalogue null, and the other methods
    // then do nothing or return false, null or zero.
    m_catalogue = nullptr;
    m_changed.clear();
    m_settled.clear();
    m_summary = {};
    m_failure = {};
    // The resolved folder is the key when there is one, else the folder as given.
    m_key = platform::ResolvedFolder(installationFolder);
    if (m_key.empty())
        m_key = installationFolder;
    m_folder = folder;
    m_language = catalogue.LanguageCode();
    // No record is kept without a folder, for English itself or for the no-support code.
    if (folder.empty() || m_language == lingua::kEnglishCode || m_language == catalogue::CTextCatalogue::kNoSupportCode)
        return false;
    std::string made;
    if (platform::FileResult created = platform::CreateUserFolder(folder, {}, made); !created) {
        m_failure = created;
        return false;
    }
    EnglishRecord record;
    bool found = false;
    if (platform::FileResult read = ReadRecord(m_language, record, found); !read) {
        m_failure = read; // a record of another user's is never taken
        return false;
    }
    m_catalogue = &catalogue;
    // First open: the record takes the English as it is now, with nothing marked changed; the
    // tracker stays open only if that write succeeds.
    if (!found) {
        m_summary.firstOpen = true;
        if (!Write(m_language, {}))
            m_catalogue = nullptr;
        return IsOpen();
    }
    Comparison comparison = Compare(catalogue, m_language, record);
    m_changed = std::move(comparison.changed);
    m_summary.changed = m_changed.size();
    m_summary.newStrings = comparison.newStrings;
    m_summary.removedStrings = comparison.removedStrings;
    // Strings that came and went are news once: the record follows them.
    if (comparison.newStrings || comparison.removedStrings || comparison.followed)
        Write(m_language, m_changed);
    return true;
}

bool EnglishTracker::FollowLanguage()
{
    // Reopens only when the catalogue now holds another language than the one tracked.
    if (!m_catalogue || m_catalogue->LanguageCode() == m_language)
        return false;
    const catalogue::CTextCatalogue& catalogue = *m_catalogue;
    return Open(m_key, m_folder, catalogue);
}

const std::string* EnglishTracker::OldEnglish(std::size_t file, std::size_t string) const
{
    if (m_changed.empty())
        return nullptr;
    const auto found = m_changed.find(PlaceOf(file, string));
    return found == m_changed.end() ? nullptr : &found->second;
}

std::vector<StringPlace> EnglishTracker::ChangedPlaces() const
{
    std::vector<StringPlace> places;
    places.reserve(m_changed.size());
    for (const auto& [place, old] : m_changed)
        places.push_back(place);
    return places;
}

bool EnglishTracker::Confirm(const std::vector<StringPlace>& places)
{
    if (!m_catalogue)
        return false;
    // Works on a copy so a failed write leaves m_changed as it was; when no place matches, nothing
    // is written and the call succeeds.
    EnglishByPlace kept = m_changed;
    bool any = false;
    for (const StringPlace place : places)
        any |= kept.erase(place) > 0;
    if (!any)
        return true;
    EnglishByPlace written = kept;
    // Settled places are written with their old English too, since those edits are not delivered
    // yet and may still be reverted.
    written.insert(m_settled.begin(), m_settled.end());
    if (!Write(m_language, written))
        return false;
    m_changed = std::move(kept);
    return true;
}

void EnglishTracker::Move(EnglishByPlace& from, EnglishByPlace* to, std::string_view english)
{
    // Moves, or drops when `to` is null, every place whose current catalogue English equals
    // `english`: one edit of "Save" settles every string reading "Save".
    for (auto it = from.begin(); it != from.end();) {
        if (m_catalogue->Files()[FileOf(it->first)]->English(StringOf(it->first)) == english) {
            if (to)
                to->insert(*it);
            it = from.erase(it);
        } else {
            ++it;
        }
    }
}

void EnglishTracker::EditApplied(const std::string& code, const std::string& english)
{
    // An edit without a code counts for the tracked language.
    if (m_catalogue && (code.empty() || code == m_language))
        Move(m_changed, &m_settled, english);
}

void EnglishTracker::EditReverted(const std::string& code, const std::string& english)
{
    if (m_catalogue && (code.empty() || code == m_language))
        Move(m_settled, &m_changed, english);
}

bool EnglishTracker::Delivered(const catalogue::RevisionRecord& delivered)
{
    if (!m_catalogue)
        return false;
    bool good = true;
    for (const auto& [code, edits] : delivered) {
        if (code == m_language) {
            const std::size_t before = m_changed.size() + m_settled.size();
            for (const auto& [english, text] : edits) {
                Move(m_changed, nullptr, english);
                Move(m_settled, nullptr, english);
            }
            // No place with this English was pending, so the record stays as it is.
            if (m_changed.size() + m_settled.size() == before)
                continue;
            EnglishByPlace written = m_changed;
            written.insert(m_settled.begin(), m_settled.end());
            good &= Write(code, written);
            continue;
        }
        // Another language keeps its record until it is opened: bring the
        // delivered strings up to date there too.
        EnglishRecord record;
        bool found = false;
        // Another language is updated only where its record exists: its changes are compared
        // afresh, the delivered English is taken out, and the record is written back only if that
        // removed something.
        if (code == lingua::kEnglishCode || !ReadRecord(code, record, found) || !found)
            continue;
        Comparison comparison = Compare(*m_catalogue, code, record);
        const std::size_t before = comparison.changed.size();
        for (const auto& [english, text] : edits)
            Move(comparison.changed, nullptr, english);
        if (comparison.changed.size() != before)
            good &= Write(code, comparison.changed);
    }
    return good;
}

std::size_t EnglishTracker::CountChanged(const std::string& code) const
{
    if (!m_catalogue)
        return 0;
    if (code == m_language)
        return m_changed.size();
    EnglishRecord record;
    bool found = false;
    if (code == lingua::kEnglishCode || !ReadRecord(code, record, found) || !found)
        return 0;
    // Each call reads and compares that language's record anew.
    return Compare(*m_catalogue, code, record).changed.size();
}

} // namespace lingua::editor::english
