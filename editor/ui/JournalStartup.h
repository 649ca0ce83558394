#pragma once
// The journal at start: opened for the installation, handed to the session,
// and the offer to restore what the last run did not hand on.

#include <string>

namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::journal {
class CEditJournal;
}
namespace lingua::editor::session {
class EditSession;
}
class QWidget;

namespace lingua::editor::ui {

// Opens `journal` in `journalFolder` (empty: no journal) for the
// installation, tells the user when another LinguaDesk holds it or it cannot
// be written, and offers the edits it holds that never went out.
// Restored edits take the session's one path.
void StartJournal(catalogue::AppContext& context, session::EditSession& session, journal::CEditJournal& journal,
                  const std::string& installationFolder, const std::string& journalFolder, QWidget* owner = nullptr);

// Tells the user that the journal could not be written: the edits are then
// kept in memory only (the session says when, once a run).
void TellJournalFailed(const catalogue::AppContext& context, const journal::CEditJournal& journal, QWidget* owner);

} // namespace lingua::editor::ui
