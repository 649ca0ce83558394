#pragma once
// What goes into the session's one path for edits, what comes out of it,
// and who is told.

#include <string>
#include <utility>
#include <vector>

namespace lingua::editor::session {

// Where a batch of edits comes from.
enum class EditSource {
    Dialog,
    Pane,
    PaneDrafts, // the pane's drafts accepted together (at close)
    Import,
    PreTranslate,
    Revert, // the pending-edits view, a take-back
    Undo,
    Restore, // edits of an earlier run brought back from the journal
    DebugMarking,
    Confirm, // the translation still fits its changed English: no text changes
};

// (language code, English text): what an edit is keyed by.
using EditKey = std::pair<std::string, std::string>;

struct Edit {
    std::string languageCode; // empty: the catalogue's language
    std::string english;
    std::string newText;
    // Machine translation's text, not checked by the translator: marked
    // until an edit from another source replaces it.
    bool machineMade = false;
};

struct EditBatch {
    EditSource source = EditSource::Dialog;
    std::vector<Edit> edits;
    // The journal holds these edits already (a restore): not written again.
    bool journaled = false;
};

// What one call of the path did.
struct EditOutcome {
    EditSource source = EditSource::Dialog;
    bool reverted = false;       // the batch took edits back
    std::vector<EditKey> done;   // applied (or reverted), in batch order
    std::vector<EditKey> missed; // no string has the English text, an empty text, nothing to revert
    // The journal failed to write for the first time in this run: the edits
    // are kept in memory only, which the user is told once.
    bool journalFailedNow = false;
};

// Told after every batch has been journaled and the quality services have
// followed it: the windows update their list and status from here.
class IEditObserver {
public:
    virtual ~IEditObserver() = default;
    virtual void EditsApplied(const EditOutcome& outcome) = 0;
};

} // namespace lingua::editor::session
