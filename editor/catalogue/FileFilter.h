#pragma once
// Which language files the result list shows strings of: all of them (as
// ever), one file, or all but LinguaDesk's own string table, whose captions
// are no string of the application.

#include <cstddef>
#include <string_view>

#include "editor/catalogue/RowFilter.h"

namespace lingua::editor::catalogue {

class CTextCatalogue;

struct FileChoice {
    enum class Kind {
        All,
        One,
        AllButOwnStrings,
    };
    Kind kind = Kind::All;
    std::size_t file = 0; // the catalogue's file, for One
};

// Whether a file added as `name` (below the installation folder) is
// LinguaDesk's own string table: LinguaDesk.xml in the folder itself.
bool IsOwnStringTable(std::string_view name);

// Whether `choice` shows the strings of the catalogue's file `file`.
bool FileShown(const CTextCatalogue& catalogue, const FileChoice& choice, std::size_t file);

// The test for `choice`; empty for All. Decided once per file, so a long
// result set costs one look-up per entry. The catalogue must outlive it,
// and gain no file meanwhile.
EntryFilter MakeFileFilter(const FileChoice& choice, const CTextCatalogue& catalogue);

// An entry passes both; an empty filter lets everything through.
EntryFilter BothFilters(EntryFilter first, EntryFilter second);

} // namespace lingua::editor::catalogue
