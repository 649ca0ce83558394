#pragma once
// Pre-translation: the translation memory fills what no string translates,
// and machine translation, when the translator asks for it, what the memory
// does not know.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/memory/ITranslationMemory.h"
#include "editor/session/EditSession.h"

namespace lingua::editor::session {

// Machine translation's proposal for each English text, in order (none
// where it offers nothing). False with `notice` when the engine failed.
using MachineProposals = std::function<bool(const std::vector<std::string>& english,
                                            std::vector<std::optional<std::string>>& proposals, std::string& notice)>;

struct PreTranslation {
    std::size_t fromMemory = 0;  // English texts filled from the memory
    std::size_t fromMachine = 0; // English texts filled by machine translation
    bool memoryRead = true;      // false: the memory failed; what it gave until then is applied
    std::string machineNotice;   // why machine translation failed, if it did
};

// Every English text of the catalogue's language that no string translates
// yet (a pending edit counts as a translation) and that the memory knows
// exactly gets the newest remembered text. With `machine`, the texts the
// memory does not know get its proposals, marked machine-made; it is not
// asked when the memory failed, as it must never stand in for an exact
// match. All as one batch of edits.
PreTranslation PreTranslate(EditSession& session, memory::ITranslationMemory& memory,
                            const MachineProposals& machine = {});

} // namespace lingua::editor::session
