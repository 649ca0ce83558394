#pragma once
// The main window's translation memory: suggestions in the edit dialog,
// pre-translation, the concordance, TMX in and out, the shared memory and
// the reference languages.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/machine/MachineTranslator.h"
#include "editor/memory/Suggestions.h"

namespace lingua::editor::catalogue {
struct AppContext;
struct TextEntry;
} // namespace lingua::editor::catalogue
namespace lingua::editor::session {
class EditSession;
}
class QAction;
class QMenu;
class QWidget;

namespace lingua::editor::ui {

class CEditDlg;
class RevisionCommands;
class SuggestionsPanel;

class MemoryCommands : public QObject {
    Q_OBJECT
public:
    // `revisionCommands` tells the user; pre-translation takes the path of
    // `session`, which also keeps the catalogue's suggestions.
    MemoryCommands(QWidget* window, catalogue::AppContext& context, session::EditSession& session,
                   ui::RevisionCommands& revisionCommands);
    ~MemoryCommands() override;

    using AddCommand = std::function<QAction*(QMenu*, int id, const QString& caption, bool nameFromFile)>;
    void AddTo(QMenu* tools, const AddCommand& addCommand);

    // Adds the suggestions for `entry`'s string to its edit dialog.
    void AddSuggestions(CEditDlg& edit, const catalogue::TextEntry& entry);
    // Shows in `panel` the suggestions for `entry`'s string, best first: at
    // once those of the installation, the reference languages and the
    // machine, and all of them when the memory's worker has answered, unless
    // the panel went meanwhile (its row changed). The window goes on while
    // the memory is asked.
    void OfferSuggestions(SuggestionsPanel& panel, const catalogue::TextEntry& entry);
    // The machine's proposal for `entry`, when an engine pair serves the
    // catalogue's language and has loaded; the first call starts it.
    std::optional<memory::Suggestion> MachineProposal(const catalogue::TextEntry& entry);
    // The names of the languages suggestions may come from.
    std::map<std::string, QString> LanguageNames() const;

    // From the memory; `withMachine`: machine translation fills what the
    // memory does not know, its edits marked machine-made.
    void PreTranslate(bool withMachine);
    void Concordance();
    void ImportTmx();
    void ExportTmx();
    void SharedMemory();
    void ToggleReferenceLanguage(int id);

private:
    // The engine mode serving the catalogue's language; empty for none.
    std::string MachineMode();
    machine::MachineTranslator& Machine();

    QWidget* m_window;
    catalogue::AppContext& m_context;
    session::EditSession& m_session;
    ui::RevisionCommands& m_revisionCommands;
    std::unique_ptr<machine::MachineTranslator> m_machine; // started on the first suggestion with a pair
    std::map<std::string, std::string> m_machineModes;     // language code -> engine mode ("" for none)
    bool m_machineNoticeShown = false;
    std::vector<std::string> m_referenceCodes; // from the user's settings
};

} // namespace lingua::editor::ui
