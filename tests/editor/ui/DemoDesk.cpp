/*
 * Sets up the demo installation under a live main window for UI tests, and lists the dialogs that
 * window can open. DemoDesk's constructor copies the demo into a scratch folder, sets up
 * languages, loads the catalogue, records one delivery in the journal and shows the window. The
 * destructor closes the window and then restores the editor-pane setting that the constructor
 * overwrote. DemoWindowDialogs pairs each dialog name with a way to open it, mostly by triggering
 * a menu action found through MainWindowDriver. WithDialog polls for the modal dialog that such an
 * opener shows, so a test can inspect it before it is rejected.
 */
#include "tests/editor/ui/DemoDesk.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>

#include "editor/catalogue/LanguageSetup.h"
#include "editor/catalogue/LoadingWorker.h"
#include "editor/ui/ExchangeCommands.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/QualityFileCommands.h"
#include "editor/ui/UserSettings.h"
#include "platform/SystemLanguage.h"
#include "tests/editor/ui/MainWindowDriver.h"

namespace fs = std::filesystem;
using lingua::editor::ui::CLinguaDeskDlg;

namespace desk_test {

const std::vector<DemoUiLanguage>& DemoUiLanguages()
{
    using lingua::platform::MakeLanguageId;
    // The list is built once, on the first call, and every later call returns the same vector.
    // Each code is what PrintTo prints when a language names a parameterised test.
    static const std::vector<DemoUiLanguage> languages = {
        {"EN", MakeLanguageId(0x09, 1)}, {"DE", MakeLanguageId(0x07, 1)}, {"FR", MakeLanguageId(0x0C, 1)},
        {"AR", MakeLanguageId(0x01, 1)}, {"JA", MakeLanguageId(0x11, 1)},
    };
    return languages;
}

namespace {

// Both lambdas capture id by value and look the action up by that id on each call. When no action
// has that id, the opener does nothing and the availability check reports false.
WindowDialog ByCommand(const char* name, int id)
{
    return {QString::fromLatin1(name),
            [id](CLinguaDeskDlg& window) {
                QAction* command = MainWindowDriver::Command(window, id);
                if (command)
                    command->trigger();
            },
            [id](CLinguaDeskDlg& window) {
                QAction* command = MainWindowDriver::Command(window, id);
                return command && command->isEnabled();
            }};
}

} // namespace

const std::vector<WindowDialog>& DemoWindowDialogs()
{
    using lingua::editor::ui::ExchangeCommands;
    using lingua::editor::ui::QualityFileCommands;
    static const std::vector<WindowDialog> dialogs = {
        {QStringLiteral("edit dialog"),
         [](CLinguaDeskDlg& window) {
             // The edit dialog opens only when the search left at least one row. Per the header, a
             // double click opens it only while the editor pane is off.
             MainWindowDriver::Search(window, QStringLiteral("Open"));
             if (window.ResultList()->rowCount() > 0)
                 MainWindowDriver::DoubleClickRow(window, 0);
         }},
        ByCommand("Pending edits", CLinguaDeskDlg::ID_PENDING_EDITS),
        ByCommand("Sent edits history", CLinguaDeskDlg::ID_HISTORY),
        ByCommand("Statistics", CLinguaDeskDlg::ID_STATISTICS),
        ByCommand("Quality review", CLinguaDeskDlg::ID_QUALITY_VIEW),
        ByCommand("Spelling dictionary", CLinguaDeskDlg::ID_SPELLING_DICTIONARY),
        ByCommand("Concordance", CLinguaDeskDlg::ID_CONCORDANCE),
        ByCommand("Shared memory", CLinguaDeskDlg::ID_SHARED_MEMORY),
        ByCommand("Glossary files", QualityFileCommands::ID_GLOSSARY_FILES),
        ByCommand("Your spelling words", QualityFileCommands::ID_USER_WORDS),
        ByCommand("Export XLIFF", ExchangeCommands::ID_EXPORT_XLIFF),
        ByCommand("Export PO", ExchangeCommands::ID_EXPORT_PO),
        {QStringLiteral("Import preview"),
         [](CLinguaDeskDlg& window) {
             // The file is deleted with this folder when the lambda returns, so the import has to
             // read it before trigger returns.
             QTemporaryDir folder;
             const QString path = folder.filePath(QStringLiteral("back.po"));
             QFile file(path);
             // When the file cannot be written, no dialog is opened and WithDialog reports false.
             if (!file.open(QIODevice::WriteOnly))
                 return;
             file.write(
                 "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                 "msgctxt \"lang/Quillmark.xml#IDS_OPEN\"\nmsgid \"Open\"\nmsgstr \"Offen\"\n");
             file.close();
             // The file dialog seam answers the next file request with this path, so the import
             // reads the file written above.
             lingua::editor::ui::FileDialogs::SetNextFileName(path);
             MainWindowDriver::Command(window, ExchangeCommands::ID_IMPORT)->trigger();
         }},
    };
    return dialogs;
}

DemoDesk::DemoDesk(std::uint16_t systemLanguage)
{
    // Each DemoDesk works on its own recursive copy of the demo in the scratch root, so edits and
    // saves stay out of the source tree.
    fs::copy(fs::path(LINGUA_SOURCE_DIR) / "demo", m_folder.Root(), fs::copy_options::recursive);
    // On failure m_window stays null, so Loaded() reports false and the catalogue, journal and
    // window are left untouched.
    if (!lingua::editor::catalogue::InitLanguages(m_context, m_folder.Path(), systemLanguage))
        return;
    lingua::editor::catalogue::LoadCatalogue(m_context, m_folder.Path());
    // one delivery, so the history has something to show
    if (m_journal.Open(m_folder.Path(), m_state.Root()) == lingua::editor::journal::JournalState::Open) {
        // The journal is attached to the loaded catalogue before the delivery is recorded. The
        // journal itself sits under the separate m_state folder, apart from the installation.
        m_journal.Attach(&m_context.catalogue);
        m_journal.RecordWentOut(lingua::editor::catalogue::OutputWay::Save, {{"DE", "Open", "Öffnen", {"Offen"}}});
    }
    // The user's stored pane choice is kept and the pane is saved as off before the window is
    // built. The destructor writes the kept value back.
    m_paneWasOn = lingua::editor::ui::UserSettings::LoadEditorPane();
    lingua::editor::ui::UserSettings::SaveEditorPane(false);
    m_window = std::make_unique<CLinguaDeskDlg>(m_context, m_folder.Path());
    m_window->show();
}

DemoDesk::~DemoDesk()
{
    // The window goes first, so any setting it writes while closing cannot overwrite the restored
    // pane choice.
    m_window.reset();
    lingua::editor::ui::UserSettings::SaveEditorPane(m_paneWasOn);
}

void DemoDesk::ShowPane(bool shown)
{
    // Triggering toggles the checkable action, so it is fired only when its check mark differs
    // from `shown`. A missing action is ignored.
    QAction* pane = MainWindowDriver::Command(*m_window, CLinguaDeskDlg::ID_EDITOR_PANE);
    if (pane && pane->isChecked() != shown)
        pane->trigger();
}

bool DemoDesk::WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& visit)
{
    // The 10 ms timer can only fire while open() runs an event loop, as a modal dialog's exec
    // does. `seen` makes sure only the first dialog found is visited.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        poll.stop();
        visit(*dialog);
        // Rejecting ends the dialog's modal loop, which lets open() return.
        dialog->reject();
    });
    poll.start();
    open();
    // When open() returns without having shown a modal dialog, the timer is stopped here and
    // `seen` stays false.
    poll.stop();
    return seen;
}

} // namespace desk_test
