#pragma once
// A string's element name and what the other languages make of it: what a
// translator reads beside the string being translated.

#include <string_view>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/TextEntry.h"

namespace lingua::editor::catalogue {

struct EntryPlace {
    std::string_view stringId; // the element name
    // The first text of each language other than English and `shownCode`,
    // in document order; languages with an empty text are left out.
    std::vector<LanguageText> otherLanguages;
};

EntryPlace PlaceOf(const CTextCatalogue& catalogue, const TextEntry& entry, std::string_view shownCode);

} // namespace lingua::editor::catalogue
