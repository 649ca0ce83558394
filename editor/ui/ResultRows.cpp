#include "editor/ui/ResultRows.h"

#include <algorithm>
#include <set>

#include "common/TextCodec.h"
#include "editor/catalogue/TextEntry.h"

namespace lingua::ui {

std::string DuplicateKey(const std::string& english, const std::string& translation)
{
    return english + "===!!!~~~333=>" + translation;
}

std::vector<ResultRow> FillRows(const std::vector<TextEntry*>& results, const VersionFilter& filter)
{
    std::vector<ResultRow> rows;
    std::set<std::string> seen;
    for (const TextEntry* entry : results) {
        if (!entry)
            continue;
        if (filter && !filter(entry->english))
            continue;
        if (!seen.insert(DuplicateKey(entry->english, entry->translation)).second)
            continue;
        ResultRow row;
        row.english = Utf8ToUtf16(entry->english);
        row.shown = entry->translation.empty() ? row.english : Utf8ToUtf16(entry->translation);
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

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
    return a.size() < b.size() ? -1 : 1;
}

void SortRows(std::vector<ResultRow>& rows, int column, bool ascending)
{
    auto text = [column](const ResultRow& row) -> const std::u16string& {
        return column == 0 ? row.english : row.shown;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ResultRow& x, const ResultRow& y) {
        const int order = CompareForSort(text(x), text(y));
        return ascending ? order < 0 : order > 0;
    });
}

std::vector<int> RowsToRemoveAfterEdit(const std::vector<std::u16string>& englishColumn, int edited)
{
    std::vector<int> remove;
    if (edited < 0 || edited >= static_cast<int>(englishColumn.size()))
        return remove;
    for (int i = static_cast<int>(englishColumn.size()) - 1; i >= 0; --i) {
        if (i != edited && englishColumn[i] == englishColumn[edited])
            remove.push_back(i);
    }
    return remove;
}

} // namespace lingua::ui
