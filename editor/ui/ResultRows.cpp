/*
 * Builds, merges, sorts and searches the result rows without Qt. FillRows drops repeated
 * English-and-translation pairs with a hash map whose key, KeyParts, stands for the joined text
 * without building it. KeyHash and KeyEqual both treat a key as its three pieces read in a row.
 * CompareForSort orders both sorts. NextUntranslatedRow and RowsToRemoveAfterEdit work on rows
 * that are already filled.
 */
#include "editor/ui/ResultRows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "common/TextCodec.h"
#include "editor/catalogue/TextEntry.h"

namespace lingua::editor::ui {

namespace {

// Repeated rows are those whose English text and translation, joined with
// this separator, are the same; the separator keeps "ab"+"c" apart from
// "a"+"bc".
constexpr std::string_view kKeySeparator = "===!!!~~~333=>";

// The joined key of an entry without building it: hash and equality are
// those of the joined text, so a large result set costs no copies.
struct KeyParts {
    // Views into the entry's strings (or the rowText result), which must outlive the map in
    // FillRows.
    std::string_view english;
    std::string_view translation;

    std::array<std::string_view, 3> Pieces() const { return {english, kKeySeparator, translation}; }
    size_t Size() const { return english.size() + kKeySeparator.size() + translation.size(); }
};

struct KeyHash {
    size_t operator()(const KeyParts& key) const
    {
        // 64-bit FNV-1a offset basis and prime. Feeding the pieces in order gives the hash of the
        // joined text.
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a over the joined bytes
        for (std::string_view piece : key.Pieces()) {
            for (unsigned char c : piece) {
                hash ^= c;
                hash *= 1099511628211ull;
            }
        }
        return static_cast<size_t>(hash);
    }
};

struct KeyEqual {
    bool operator()(const KeyParts& a, const KeyParts& b) const
    {
        // Keys of different joined lengths cannot match.
        if (a.Size() != b.Size())
            return false;
        // Same English length means the same split, so the parts compare directly.
        if (a.english.size() == b.english.size())
            return a.english == b.english && a.translation == b.translation;
        // Different splits of the same joined text are the same key.
        const auto x = a.Pieces();
        const auto y = b.Pieces();
        // i and j pick the piece, at and bt the offset in it; each step compares the shorter
        // remainder, e.g. "ab" against "a" compares one byte, then moves to b's next piece.
        size_t i = 0, j = 0, at = 0, bt = 0;
        while (i < x.size() && j < y.size()) {
            if (at == x[i].size()) {
                ++i, at = 0;
                continue;
            }
            if (bt == y[j].size()) {
                ++j, bt = 0;
                continue;
            }
            const size_t n = std::min(x[i].size() - at, y[j].size() - bt);
            if (x[i].substr(at, n) != y[j].substr(bt, n))
                return false;
            at += n;
            bt += n;
        }
        // Equal total sizes make both sides run out together, so every byte matched.
        return true;
    }
};

} // namespace

std::vector<ResultRow> FillRows(const std::vector<catalogue::TextEntry*>& results, const VersionFilter& filter,
                                const catalogue::EntryFilter& entryFilter, const RowTextOf& rowText)
{
    std::vector<ResultRow> rows;
    std::unordered_map<KeyParts, std::size_t, KeyHash, KeyEqual> seen; // key -> its row
    seen.reserve(results.size());
    for (const catalogue::TextEntry* entry : results) {
        // Null entries give no row.
        if (!entry)
            continue;
        if (filter && !filter(entry->english))
            continue;
        if (entryFilter && !entryFilter(*entry))
            continue;
        const std::string_view translation = rowText ? rowText(*entry) : std::string_view(entry->translation);
        // The first entry with a key records its row index; a later one finds it and only adds its
        // file.
        const auto [at, added] = seen.try_emplace({entry->english, translation}, rows.size());
        if (!added) {
            ResultRow& row = rows[at->second];
            // entries come mostly file by file: the last file named is the likely repeat
            const std::size_t last = row.moreFiles.empty() ? row.entry->file : row.moreFiles.back();
            if (entry->file != last)
                row.moreFiles.push_back(entry->file);
            continue;
        }
        ResultRow row;
        row.english = Utf8ToUtf16(entry->english);
        // An empty translation makes the row show its English text as a fallback.
        row.fallback = translation.empty();
        row.shown = row.fallback ? row.english : Utf8ToUtf16(translation);
        row.entry = entry;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::size_t> RowFiles(const ResultRow& row)
{
    std::vector<std::size_t> files;
    if (!row.entry)
        return files;
    files.reserve(row.moreFiles.size() + 1);
    files.push_back(row.entry->file);
    files.insert(files.end(), row.moreFiles.begin(), row.moreFiles.end());
    // Sorting and dropping repeats gives each file once: entry file 3 with moreFiles {1,3} gives
    // {1,3}.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

void MergeRowFiles(ResultRow& into, const ResultRow& from)
{
    // A row without an entry takes no files.
    if (!into.entry)
        return;
    for (std::size_t file : RowFiles(from)) {
        if (file != into.entry->file &&
            std::find(into.moreFiles.begin(), into.moreFiles.end(), file) == into.moreFiles.end())
            into.moreFiles.push_back(file);
    }
}

namespace {

// Only ASCII a to z are folded, so "apple" equals "APPLE", while "_" (above "Z") sorts after every
// letter.
char16_t SortKey(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

int CompareForSort(std::u16string_view a, std::u16string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = SortKey(a[i]);
        const char16_t y = SortKey(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // With an equal start, the shorter text comes first: "ab" before "abc".
    return a.size() < b.size() ? -1 : 1;
}

void SortRows(std::vector<ResultRow>& rows, int column, bool ascending)
{
    // Column 0 sorts by the English text, and any other column by the shown text.
    auto text = [column](const ResultRow& row) -> const std::u16string& {
        return column == 0 ? row.english : row.shown;
    };
    // The stable sort keeps the fill order of rows whose texts compare equal.
    std::stable_sort(rows.begin(), rows.end(), [&](const ResultRow& x, const ResultRow& y) {
        const int order = CompareForSort(text(x), text(y));
        // Descending asks order > 0 rather than negating the test, which keeps equal rows
        // equivalent and so in fill order.
        return ascending ? order < 0 : order > 0;
    });
}

void SortRowsBy(std::vector<ResultRow>& rows, const std::function<std::u16string(const ResultRow& row)>& key,
                bool ascending)
{
    // each key made once, not once per comparison
    std::vector<std::pair<std::u16string, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(key(rows[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [ascending](const auto& x, const auto& y) {
        const int order = CompareForSort(x.first, y.first);
        return ascending ? order < 0 : order > 0;
    });
    std::vector<ResultRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

int NextUntranslatedRow(const std::vector<ResultRow>& rows, int current, bool forward)
{
    const int count = static_cast<int>(rows.size());
    if (current < 0 || current >= count) {
        // start just outside the list, so the first step lands on its end
        current = forward ? -1 : count;
        // With no current row, forward scans 0 to count-1 and backward scans count-1 to 0, each
        // row once.
        for (int k = 1; k <= count; ++k) {
            const int row = forward ? current + k : current - k;
            if (rows[static_cast<size_t>(row)].fallback)
                return row;
        }
        return -1;
    }
    // k stops before count, so the search never returns current itself.
    for (int k = 1; k < count; ++k) {
        // Adding count keeps a negative remainder in range: with count 5, current 1 and k 3
        // backward, -2 becomes 3.
        const int row = ((forward ? current + k : current - k) % count + count) % count;
        if (rows[static_cast<size_t>(row)].fallback)
            return row;
    }
    return -1;
}

std::vector<int> RowsToRemoveAfterEdit(const std::vector<std::u16string>& englishColumn, int edited)
{
    std::vector<int> remove;
    // An edited row outside the column gives nothing to remove.
    if (edited < 0 || edited >= static_cast<int>(englishColumn.size()))
        return remove;
    // The scan from the end yields descending indices: for {A,B,A,A} with 2 edited, {3,0}.
    for (int i = static_cast<int>(englishColumn.size()) - 1; i >= 0; --i) {
        if (i != edited && englishColumn[i] == englishColumn[edited])
            remove.push_back(i);
    }
    return remove;
}

} // namespace lingua::editor::ui
