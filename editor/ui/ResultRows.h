#pragma once
// The rows of the main window's result list, kept free of Qt so that fill,
// sort and the row updates after an edit can be tested directly.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/RowFilter.h"

namespace lingua::editor::catalogue {
struct TextEntry;
}

namespace lingua::editor::ui {

struct ResultRow {
    std::u16string english; // column 0
    std::u16string shown;   // column 1: the translation, or the English text when it is empty
    bool fallback = false;  // column 1 shows the English text because the translation is empty
    // The first entry that gave the row: an edit takes its English text as
    // the catalogue holds it, not as converted for display.
    const catalogue::TextEntry* entry = nullptr;
    // The catalogue files of the other entries the row stands for (the same
    // English text and translation in other files), besides entry->file.
    // Empty for most rows, so a long list costs no allocation per row.
    std::vector<std::size_t> moreFiles;
};

// The catalogue files a row's strings come from, each once, in catalogue
// order; empty for a row without an entry.
std::vector<std::size_t> RowFiles(const ResultRow& row);

// `into` stands for the strings of `from` too (rows merged after an edit).
void MergeRowFiles(ResultRow& into, const ResultRow& from);

// Whether an English text (UTF-8) passes the version filter.
using VersionFilter = std::function<bool(std::string_view english)>;
// The translation a row shows for an entry (CTextCatalogue::RowText).
using RowTextOf = std::function<std::string_view(const catalogue::TextEntry& entry)>;

// The rows for a result set, in its order: entries the filter rejects are
// left out, and of entries with the same English text and translation only
// the first gives a row, which then names the files of them all. An empty filter lets everything through; so does an
// empty entry filter (which rows to show beside the version). Without
// `rowText` a row shows the entry's own translation.
std::vector<ResultRow> FillRows(const std::vector<catalogue::TextEntry*>& results, const VersionFilter& filter,
                                const catalogue::EntryFilter& entryFilter = {}, const RowTextOf& rowText = {});

// The sort order of the list: a to z become A to Z (nothing else changes),
// then UTF-16 code units are compared. Negative, zero or positive.
int CompareForSort(std::u16string_view a, std::u16string_view b);

// Sorts rows by column 0 or 1.
void SortRows(std::vector<ResultRow>& rows, int column, bool ascending);
// Sorts rows by a text made for each, compared as the columns are.
void SortRowsBy(std::vector<ResultRow>& rows, const std::function<std::u16string(const ResultRow& row)>& key,
                bool ascending);

// The untranslated row (column 1 shows the English) nearest to `current`
// in the direction asked, going round at the ends, never `current` itself;
// with no current row (-1) the search starts at the first or the last row.
// -1 when there is none.
int NextUntranslatedRow(const std::vector<ResultRow>& rows, int current, bool forward);

// After row `edited` got a new translation, the indices of the other rows
// with the same English text, from the last to the first: the order in which
// they are deleted so that earlier indices stay valid.
std::vector<int> RowsToRemoveAfterEdit(const std::vector<std::u16string>& englishColumn, int edited);

} // namespace lingua::editor::ui
