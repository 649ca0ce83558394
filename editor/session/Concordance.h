#pragma once
// The concordance: how English texts holding a phrase were translated, in
// the catalogue (pending edits included) and in the translation memory.

#include <cstddef>
#include <string>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/memory/ITranslationMemory.h"

namespace lingua::editor::session {

// One line of the concordance: how an English text holding the phrase was
// translated, and where that translation comes from.
struct ConcordanceHit {
    bool fromMemory = false;
    std::string english;
    std::string text;
    std::string origin; // string ids (catalogue) or installation (memory)
};

// The catalogue's translated strings and the memory's units (may be null)
// of the catalogue's language whose English holds `phrase`, ignoring case;
// at most `limit` of each. False when the memory fails (its hits are then
// missing).
bool FindConcordance(const catalogue::CTextCatalogue& catalogue, memory::ITranslationMemory* memory,
                     const std::string& phrase, std::size_t limit, std::vector<ConcordanceHit>& hits);

} // namespace lingua::editor::session
