/*
 * Collects, for one entry, its element name and the first non-empty text of each language other
 * than English and the shown one. It scans the texts of the entry's string in the entry's file, in
 * document order.
 */
#include "editor/catalogue/EntryPlace.h"

#include <algorithm>

namespace lingua::editor::catalogue {

EntryPlace PlaceOf(const CTextCatalogue& catalogue, const TextEntry& entry, std::string_view shownCode)
{
    EntryPlace place;
    place.stringId = entry.stringId;
    for (const LanguageText& text : catalogue.Files()[entry.file]->Texts(entry.string)) {
        if (text.code == "EN" || text.code == shownCode || text.text.empty())
            continue;
        // Linear search keeps document order; a language already collected is skipped, so only its
        // first non-empty text is kept.
        const auto seen = std::find_if(place.otherLanguages.begin(), place.otherLanguages.end(),
                                       [&text](const LanguageText& other) { return other.code == text.code; });
        if (seen == place.otherLanguages.end())
            place.otherLanguages.push_back(text);
    }
    return place;
}

} // namespace lingua::editor::catalogue
