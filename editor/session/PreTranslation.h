#pragma once
// Pre-translation: the translation memory fills what no string translates.

#include <cstddef>

#include "editor/memory/ITranslationMemory.h"
#include "editor/session/EditSession.h"

namespace lingua::editor::session {

// Every English text of the catalogue's language that no string translates
// yet (a pending edit counts as a translation) and that the memory knows
// exactly gets the newest remembered text, as one batch of edits. `filled`:
// how many English texts were filled; false when the memory fails (what it
// gave until then is applied).
bool PreTranslate(EditSession& session, memory::ITranslationMemory& memory, std::size_t& filled);

} // namespace lingua::editor::session
