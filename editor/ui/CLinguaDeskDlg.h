#pragma once
// LinguaDesk's main window: search the catalogue, see English text beside its
// translation, sort by a column, edit a row, switch the catalogue language or
// the version filter from the menu. Ends with Accepted only for a language
// switch, so that the owner loop opens a new window in its place.

#include <QDialog>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/CatalogueStatistics.h"
#include "editor/catalogue/VersionList.h"
#include "editor/ui/ResultRows.h"
#include "editor/ui/SortArrow.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::catalogue {
struct TextEntry;
}
namespace lingua::editor::session {
class EditSession;
struct EditOutcome;
} // namespace lingua::editor::session
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
namespace lingua::editor::ui {
class CEditDlg;
class EditObserverAdapter;
class EditorPane;
class ResultList;
class RevisionCommands;
class InstallationCommands;
class ExchangeCommands;
class MainMenu;
class MemoryCommands;
class QualityFileCommands;
class SearchOptionsBar;
class TranslatorCommands;

class CLinguaDeskDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids; each is also the control's objectName ("1000", ...).
    static constexpr int IDC_SEARCH_TEXT = 1000;
    static constexpr int IDC_SEARCH = 1; // the default button
    static constexpr int IDC_RESULTS = 1001;
    static constexpr int IDC_SAVE = 1004;
    static constexpr int IDC_CANCEL = 1005;
    static constexpr int IDC_COUNT = 1019;
    // The status line: rows shown, the language's progress, pending edits.
    static constexpr int IDC_STATUS = 1020;

    // Command ids of the menu.
    static constexpr int ID_LANGUAGE_FIRST = 31001;
    // Below the first command of the Tools menu.
    static constexpr int ID_LANGUAGE_LAST = 32770;
    static constexpr int ID_VERSION_ALL = 18530;
    static constexpr int ID_VERSION_FIRST = 18531;
    static constexpr int ID_VERSION_LAST = 31000;
    static constexpr int ID_EXPORT_FILE = 32772;
    static constexpr int ID_EXPORT_TEXT = 32793;
    static constexpr int ID_REPORT = 32773;
    static constexpr int ID_REVISION_NOTE = 32774;
    static constexpr int ID_DEBUG_MARKING = 99999;
    // The translator's commands at the end of the Tools menu.
    static constexpr int ID_NEXT_UNTRANSLATED = 32800;
    static constexpr int ID_UNDO_EDIT = 32801;
    static constexpr int ID_PENDING_EDITS = 32802;
    static constexpr int ID_STATISTICS = 32803;
    static constexpr int ID_PREVIOUS_UNTRANSLATED = 32804;
    static constexpr int ID_HISTORY = 32805;
    static constexpr int ID_QUALITY_VIEW = 32806;
    static constexpr int ID_SPELLING_DICTIONARY = 32807;
    // The editor pane under the list instead of the edit dialog.
    static constexpr int ID_EDITOR_PANE = 32808;
    static constexpr int ID_FILE_COLUMN = 32809;
    // One per check kind, in the order of lingua::AllCheckKinds().
    static constexpr int ID_CHECK_FIRST = 32810;
    // The translation memory's commands (after room for 32 check kinds).
    static constexpr int ID_PRETRANSLATE = 32850;
    static constexpr int ID_CONCORDANCE = 32851;
    static constexpr int ID_MEMORY_IMPORT = 32852;
    static constexpr int ID_MEMORY_EXPORT = 32853;
    static constexpr int ID_SHARED_MEMORY = 32854;
    static constexpr int ID_PRETRANSLATE_MACHINE = 32855;
    // One per language of the list, to show it beside a translation.
    static constexpr int ID_REFERENCE_FIRST = 33000;
    static constexpr int ID_REFERENCE_LAST = 33099;

    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 300;
    static constexpr int kColumnWidth = 300;
    // The size of a first start, or less on a smaller screen.
    static constexpr int kDefaultWidth = 1120;
    static constexpr int kDefaultHeight = 780;

    using Arrow = SortArrow::Arrow;

    // programFolder (with trailing '/') holds the Version folder and
    // LinguaDesk.ini. versionPosition and savedRect are handed over by the
    // previous window: the Version item to mark, and the place and size to
    // open at when the rectangle's width is above 0. Every edit takes the
    // path of `session` (not owned); without one the window makes its own.
    CLinguaDeskDlg(catalogue::AppContext& context, std::string programFolder, int versionPosition = 0,
                   const QRect& savedRect = QRect(), QWidget* parent = nullptr,
                   session::EditSession* session = nullptr);
    ~CLinguaDeskDlg() override;

    // What a language switch hands to the next window.
    int VersionPosition() const { return m_versionPosition; }
    QRect SavedRect() const { return m_savedRect; }

    // The window's command dispatch: button, menu and hidden commands by id.
    // False for ids it does not know.
    bool OnCommand(int id);

    // Read access for the owner loop and for tests.
    const std::vector<catalogue::TextEntry*>& ResultSet() const { return m_resultSet; }
    int SortColumn() const { return m_sort->Column(); }
    bool SortAscending() const { return m_sort->Ascending(); }
    Arrow HeaderArrow(int column) const { return m_sort->HeaderArrow(column); }
    const catalogue::VersionList& Versions() const { return m_versions; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    ui::ResultList* ResultList() const { return m_list; }
    ui::RevisionCommands* RevisionCommands() const { return m_revisionCommands; }
    ui::InstallationCommands* InstallationCommands() const { return m_installationCommands; }
    ui::ExchangeCommands* ExchangeCommands() const { return m_exchangeCommands; }
    ui::SearchOptionsBar* OptionsBar() const { return m_options; }
    // Shown only while the user has it on.
    ui::EditorPane* Pane() const { return m_pane; }
    session::EditSession& Session() const { return *m_session; }

    // Ends the window as QDialog does, keeping its place, its size and the
    // border above the editor pane for the next start.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void InitDialog();
    QString Ui(const char* key) const;

    // Search, fill, edit.
    void OnSearch();
    void FillList();
    void OnRowDoubleClicked(int row);
    void ApplyRowText(int row, const QString& newText);
    // After every batch of edits, whatever its source: the journal's
    // failure told, the list and the status line brought up to it.
    void OnEditsApplied(const session::EditOutcome& outcome);
    void OnDebugMarking();
    // Runs the edit dialog on a row; true when it ended with OK. `goOn` is
    // set when the user asked for the next untranslated row after OK. With
    // the editor pane on, the pane takes the keyboard instead.
    bool EditRow(int row, bool& goOn);
    // An accepted edit of a row, from the dialog or the pane: applied, the
    // row's duplicates merged into it, the status line counted again.
    void AcceptRowText(int row, const QString& newText);
    // The editor pane: on or off, the current row in it, Ctrl+Enter there.
    void OnEditorPane();
    void ShowCurrentInPane();
    void OnPaneAccepted(const QString& text);
    // The edit dialog's texts, warnings, quality marks and suggestions for
    // the string of `entry` (may be null), shown as `shown`.
    void PrepareEditDialog(CEditDlg& edit, const QString& english, const QString& shown, bool fallback,
                           const catalogue::TextEntry* entry);
    // Opens the edit dialog on the string of `entry` (found by its file and
    // string); after OK every string of its English gets the text, which is
    // returned as the string now shows it.
    std::optional<std::string> EditEntry(const catalogue::TextEntry& entry);
    void OnOptionsChanged();
    void OnFilterChanged();
    // Fills the list anew from the result set, in the current sort.
    void RefillList();
    // The status line; the language's counts are taken again when `edited`.
    void UpdateStatus(bool edited = false);
    // The tooltip of a row: the language files its strings come from.
    QString FilesTip(const ui::ResultRow& row) const;
    // The list's third column, naming each row's language files, or none.
    void ShowFileColumn(bool shown);

    // The menu bar, with the commands of every collaborator.
    void BuildMenu();
    void OnLanguageCommand(int id);
    void OnVersionCommand(int id);

    // Closes the window when the close-time question allows it.
    void OnCancel();

    // The command table: every id from `first` to `last` runs `run`.
    struct CommandHandler {
        int first;
        int last;
        std::function<void(int id)> run;
    };
    void RegisterCommands();

    catalogue::AppContext& m_context;
    std::string m_programFolder;
    std::unique_ptr<session::EditSession> m_ownSession; // when none was handed in
    session::EditSession* m_session;
    std::unique_ptr<EditObserverAdapter> m_editObserver;

    QLineEdit* m_searchText = nullptr;
    QPushButton* m_searchButton = nullptr;
    ui::ResultList* m_list = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_status = nullptr;
    ui::SearchOptionsBar* m_options = nullptr;
    ui::EditorPane* m_pane = nullptr;
    QSplitter* m_listAndPane = nullptr;
    bool m_paneOn = false; // from the user's settings
    QMenuBar* m_menuBar = nullptr;
    ui::MainMenu* m_menu = nullptr;
    ui::SortArrow* m_sort = nullptr;
    // Save, the exports, Report and the close-time question; a child of the window.
    ui::RevisionCommands* m_revisionCommands = nullptr;
    ui::InstallationCommands* m_installationCommands = nullptr;
    // XLIFF and PO out and back in; a child of the window.
    ui::ExchangeCommands* m_exchangeCommands = nullptr;
    // The translator's Tools commands and the translation memory's; children of the window.
    ui::TranslatorCommands* m_translatorCommands = nullptr;
    ui::MemoryCommands* m_memoryCommands = nullptr;
    // Glossary files and the user's words; a child of the window.
    ui::QualityFileCommands* m_qualityFileCommands = nullptr;

    std::vector<CommandHandler> m_commands;
    std::vector<catalogue::TextEntry*> m_resultSet;
    catalogue::VersionList m_versions;
    catalogue::LanguageCounts m_counts;
    int m_versionPosition = 0;
    QRect m_savedRect;
};

} // namespace lingua::editor::ui
