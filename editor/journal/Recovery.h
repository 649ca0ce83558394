#pragma once
// Bringing back the edits a journal holds that never went out: each is
// applied as if typed now, with the checks a typed edit passes.

#include <functional>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/journal/JournalReplay.h"

namespace lingua::editor::journal {

class CEditJournal;

struct RestoreResult {
    std::vector<JournalEdit> restored;
    // The pane's drafts chosen: to be kept as drafts again, not as edits.
    std::vector<JournalEdit> drafts;
    // Edits whose English text is no longer in the installation, or whose
    // format symbols no longer match it.
    std::vector<JournalEdit> refused;
};

// How one edit is applied; true when a string has its English text.
// Empty: straight to the catalogue (RestoreModification).
using RestoreApply = std::function<bool(const JournalEdit& edit)>;

// Applies `edits` in order to the catalogue.
RestoreResult RestoreEdits(catalogue::CTextCatalogue& catalogue, const std::vector<JournalEdit>& edits,
                           const RestoreApply& apply = {});

// The answer to the offer at start: the chosen edits are applied (the journal
// must be attached to the catalogue; it holds them already and is not written
// while they are applied), then the offered edits not restored are let go in
// one write, the offered drafts not chosen in another, and the journal is
// settled. A kill at any point loses no restored edit or chosen draft: until
// those writes, everything offered is still pending.
RestoreResult RestoreFromJournal(CEditJournal& journal, catalogue::CTextCatalogue& catalogue,
                                 const std::vector<JournalEdit>& chosen, const RestoreApply& apply = {},
                                 const std::vector<JournalEdit>& chosenDrafts = {});

} // namespace lingua::editor::journal
