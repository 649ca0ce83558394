#pragma once
// What a journal's entries add up to: the edits that never went out, and the
// history of what did.

#include <string>
#include <vector>

#include "editor/journal/JournalEntry.h"

namespace lingua::editor::journal {

struct JournalEdit {
    std::string languageCode;
    std::string english;
    std::string newText;
    bool machineMade = false; // from machine translation, not checked since

    bool operator==(const JournalEdit& other) const
    {
        return languageCode == other.languageCode && english == other.english && newText == other.newText &&
               machineMade == other.machineMade;
    }
};

// The edits recorded and neither reverted, delivered with the same text, nor
// discarded since; in the order of their last edit.
std::vector<JournalEdit> PendingEdits(const std::vector<JournalEntry>& entries);

// The pane's drafts neither accepted as edits, dropped nor discarded since;
// in the order of their last change.
std::vector<JournalEdit> PendingDrafts(const std::vector<JournalEntry>& entries);

// The deliveries, oldest first.
std::vector<JournalEntry> WentOutHistory(const std::vector<JournalEntry>& entries);

// What the entries must keep to mean the same: the folder, every delivery,
// the pending edits (each its last edit entry) and the pending drafts, in
// that order. Edits that went out, reverts, discards and spent drafts drop
// away.
std::vector<JournalEntry> CompactedEntries(const std::vector<JournalEntry>& entries);

} // namespace lingua::editor::journal
