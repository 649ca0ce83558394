#pragma once
// The journal at start: opened for the installation, attached to the
// catalogue, and the offer to restore what the last run did not hand on.

#include <string>

namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::journal {
class CEditJournal;
}
class QWidget;

namespace lingua::editor::ui {

// Opens `journal` in `journalFolder` (empty: no journal) for the
// installation, tells the user when another LinguaDesk holds it or it cannot
// be written, and offers the edits it holds that never went out.
void StartJournal(catalogue::AppContext& context, journal::CEditJournal& journal, const std::string& installationFolder,
                  const std::string& journalFolder, QWidget* owner = nullptr);

// Tells the user, once a run, that the journal could not be written: the
// edits are then kept in memory only.
void WarnIfJournalFailed(catalogue::AppContext& context, QWidget* owner);

} // namespace lingua::editor::ui
