#pragma once
// The Tools menu's commands for a working translator: the next and previous
// untranslated row, undo, pending edits, the history, statistics, the quality
// review, the spelling dictionary, the choice of checks that warn and the
// list's file column.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace lingua::editor::catalogue {
struct AppContext;
struct TextEntry;
class VersionList;
} // namespace lingua::editor::catalogue
namespace lingua::editor::session {
class EditSession;
}
class QAction;
class QMenu;
class QWidget;

namespace lingua::editor::ui {

class ResultList;
class RevisionCommands;
class SearchOptionsBar;

// What the commands reach of the main window.
struct TranslatorWindow {
    QWidget* window = nullptr;
    ui::ResultList* list = nullptr;
    ui::SearchOptionsBar* options = nullptr;
    ui::RevisionCommands* revisionCommands = nullptr;
    const catalogue::VersionList* versions = nullptr;
    // Undo and reverts take its path; it knows the journal.
    session::EditSession* session = nullptr;
    // Runs the edit dialog on a row; true when it ended with OK, `goOn` set
    // when the user asked for the next untranslated row.
    std::function<bool(int row, bool& goOn)> editRow;
    // Runs the edit dialog on the string of an entry; the text it shows
    // after OK, nothing when cancelled.
    std::function<std::optional<std::string>(const catalogue::TextEntry& entry)> editEntry;
    // Fills the list anew from the result set, in the current sort.
    std::function<void()> refill;
    // Shows or takes away the list's file column.
    std::function<void(bool shown)> showFileColumn;
};

class TranslatorCommands : public QObject {
    Q_OBJECT
public:
    TranslatorCommands(catalogue::AppContext& context, std::string programFolder, TranslatorWindow window);

    using AddCommand = std::function<QAction*(QMenu*, int id, const QString& caption, bool nameFromFile)>;
    void AddTo(QMenu* tools, const AddCommand& addCommand);

    // The check kinds that warn (catalogue::CheckKinds), from the user's settings.
    unsigned CheckKinds() const { return m_checkKinds; }

    // Edits the next untranslated row after the current one (before it when
    // not `forward`), and goes on while Ctrl+Enter ends the edit.
    void NextUntranslated(bool forward);
    void UndoEdit();
    void PendingEdits();
    void History();
    void Statistics();
    void ToggleCheckKind(int id);
    void QualityView();
    void SpellingDictionary();
    void ToggleFileColumn();
    // Whether the user keeps the file column shown.
    bool FileColumnShown() const { return m_fileColumn; }

private:
    QWidget* Window() const { return m_window.window; }

    catalogue::AppContext& m_context;
    std::string m_programFolder;
    TranslatorWindow m_window;
    unsigned m_checkKinds = 0;
    bool m_fileColumn = false;
};

} // namespace lingua::editor::ui
