// The translation memory through LinguaDesk's windows: suggestions in the
// edit dialog, edits that go out kept, pre-translation, the concordance and
// TMX in and out.

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTreeWidget>

#include "editor/memory/MemoryChoice.h"
#include "editor/memory/Tmx.h"
#include "editor/ui/ConcordanceDlg.h"
#include "editor/ui/EditObserverAdapter.h"
#include "editor/ui/MemoryAccess.h"
#include "editor/ui/SuggestionsPanel.h"
#include "editor/ui/UserSettings.h"
#include "tests/editor/ui/DeskFixture.h"

using namespace lingua::editor;
using lingua::editor::ui::CLinguaDeskDlg;

namespace desk_test {
namespace {

// "Save the file" translated, "Save the files" not yet, both with Hebrew.
const char* const kSaveFile = R"(<Strings>
<ID_SAVE_FILE><EN>Save the file</EN><DE>Datei speichern</DE><HE>שמור קובץ</HE></ID_SAVE_FILE>
<ID_SAVE_FILES><EN>Save the files</EN><DE></DE><HE>שמור קבצים</HE></ID_SAVE_FILES>
</Strings>
)";

class MemoryWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // kSaveFile holds one German string that is translated and one that is not, both with
        // Hebrew; the suggestion test needs both, the first as a close match and the second for
        // the Hebrew reference row.
        Write("app/lang/save.xml", kSaveFile);
        m_memoryFile = m_data.Path() + "memory.sqlite";
        // An empty place opens only the memory in m_memoryFile; a test that needs a shared memory
        // installs another one with SetRunMemory.
        ui::SetRunMemory(memory::OpenMemory("", m_memoryFile));
        // Saved reference languages are emptied so that each test starts with none; the suggestion
        // test picks Hebrew itself.
        ui::UserSettings::SaveReferenceLanguages({});
    }
    void TearDown() override
    {
        // The run memory is released before the base fixture tears the window down.
        ui::SetRunMemory(nullptr);
        MainWindowFixture::TearDown();
    }

    // ASSERT_TRUE works here only because the helper returns void; a failed Store ends the helper,
    // not the test, so later checks still run.
    void Remember(const std::vector<memory::MemoryUnit>& units) { ASSERT_TRUE(ui::RunMemory().Store(units)); }

    std::vector<memory::MemoryUnit> Remembered(const std::string& english)
    {
        std::vector<memory::MemoryUnit> units;
        // EXPECT rather than ASSERT, so a failed look-up still returns the empty vector, and only
        // German units are read.
        EXPECT_TRUE(ui::RunMemory().Exact(english, "DE", units));
        return units;
    }

    // The offscreen platform gives no window the keyboard: the dialog's own
    // shortcut is set off as a key press would.
    static void PressShortcut(QWidget& dialog, const QKeySequence& keys)
    {
        // Only the first shortcut whose key sequence matches is activated; if none matches, a
        // failure is added instead of passing silently.
        for (QShortcut* shortcut : dialog.findChildren<QShortcut*>())
            if (shortcut->key() == keys) {
                emit shortcut->activated();
                return;
            }
        ADD_FAILURE() << "no shortcut " << keys.toString().toStdString();
    }

    // Lets the memory's worker finish what it was given and the window take
    // its replies.
    static void Settle()
    {
        // The order matters: the worker must be through its earlier tasks before posted events are
        // sent, or a reply could still be on its way and be missed.
        ui::RunMemory().Call([](memory::MemoryWithFallback&) {});
        QCoreApplication::sendPostedEvents();
    }

    static QStringList Messages()
    {
        // Every recorded message box text, oldest first; tests read last() for the newest.
        QStringList texts;
        for (const ui::MessageRequest& request : ui::MessageBoxes::Recorded())
            texts << request.text;
        return texts;
    }

    ScratchFolder m_data;
    std::string m_memoryFile;
};

TEST_F(MemoryWindow, TheEditDialogOffersSuggestionsBestFirstAndCtrlDigitTakesOneWithoutOK)
{
    // "Save these files" is newer (time 200 against 100), yet the expected order puts the exact
    // match first, so closeness ranks ahead of time.
    Remember({{"Save the files", "DE", "Dateien sichern", 100, "/elsewhere"},
              {"Save these files", "DE", "Diese Dateien speichern", 200, ""}});
    auto window = Open();
    // Adding Hebrew as a reference brings the catalogue's Hebrew text of "Save the files" in as
    // the last suggestion.
    Command(*window, CLinguaDeskDlg::ID_REFERENCE_FIRST + 2)->trigger(); // Hebrew
    Search(*window, "Save the files");
    ASSERT_EQ(window->ResultList()->rowCount(), 1);

    bool checked = false;
    test_ui::WhenModalOpens<EditDialog>(
        [&](EditDialog* dialog) {
            auto* panel = dialog->findChild<ui::SuggestionsPanel*>();
            ASSERT_NE(panel, nullptr);
            // Suggestions arrive later from the memory's worker, so the panel is waited for
            // instead of read at once.
            ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->Looking(); }, 30000)); // the memory answers
            std::vector<std::string> texts;
            for (const memory::Suggestion& s : panel->Suggestions())
                texts.push_back(s.text);
            EXPECT_EQ(texts, (std::vector<std::string>{"Dateien sichern", "Datei speichern", "Diese Dateien speichern",
                                                       "שמור קבצים"}));
            // Row 1 is the catalogue's own "Save the file": it is shown at 92 percent, with the
            // differing word underlined and bold, and with its string id.
            EXPECT_EQ(panel->Suggestions()[1].percent, 92);
            EXPECT_TRUE(panel->Rows()[1].contains("Save the <u><b>file</b></u>")) << panel->Rows()[1].toStdString();
            EXPECT_TRUE(panel->Rows()[1].contains("ID_SAVE_FILE"));
            EXPECT_TRUE(panel->Rows()[3].contains("Hebrew"));

            // Ctrl+2 takes the second suggestion and Ctrl+1 the first, so the digits count from 1
            // over the order checked above.
            PressShortcut(*dialog, QKeySequence(Qt::CTRL | Qt::Key_2));
            EXPECT_EQ(Field(*dialog, EditDialog::IDC_TRANSLATION)->toPlainText(), "Datei speichern");
            EXPECT_TRUE(dialog->isVisible()); // taking a suggestion is no OK
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            PressShortcut(*dialog, QKeySequence(Qt::CTRL | Qt::Key_1));
            EXPECT_EQ(Field(*dialog, EditDialog::IDC_TRANSLATION)->toPlainText(), "Dateien sichern");
            checked = true;
            // OnOK accepts the dialog; only then does the taken text reach the result list's
            // column 1.
            dialog->OnOK();
        },
        window.get());
    DoubleClickRow(*window, 0);
    ASSERT_TRUE(checked);
    EXPECT_EQ(Column(*window, 1), QStringList{"Dateien sichern"});
}

TEST_F(MemoryWindow, ARightToLeftDialogMirrorsItsSuggestions)
{
    Remember({{"Save the files", "HE", "שמור את הקבצים", 1, ""}});
    // The window opens as on a Hebrew system; once the panel's direction has been checked, the
    // dialog is rejected.
    auto window = Open(HebrewSystem());
    Search(*window, "Save the files");
    bool checked = false;
    test_ui::WhenModalOpens<EditDialog>(
        [&](EditDialog* dialog) {
            auto* panel = dialog->findChild<ui::SuggestionsPanel*>();
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isRightToLeft());
            checked = true;
            dialog->reject();
        },
        window.get());
    DoubleClickRow(*window, 0);
    EXPECT_TRUE(checked);
}

TEST_F(MemoryWindow, EditsThatGoOutAreKeptWithTheirInstallation)
{
    auto window = Open();
    // The edit is only pending in the window; the memory stays empty until the edits are exported.
    EditRow(*window, "Untranslated words", 0, "Unübersetzte Wörter");
    EXPECT_TRUE(Remembered("Untranslated words").empty()); // nothing went out yet
    ScratchFolder exportFolder;
    // The next folder dialog is answered with the scratch folder, so the export needs no user.
    ui::FileDialogs::SetNextFolder(QString::fromStdString(exportFolder.Root()));
    Command(*window, CLinguaDeskDlg::ID_EXPORT_TEXT)->trigger();
    const std::vector<memory::MemoryUnit> kept = Remembered("Untranslated words");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "Unübersetzte Wörter");
    EXPECT_EQ(kept[0].installation, Folder());
    // The time is only checked against a fixed lower bound, so a unit stored with a zero time
    // fails.
    EXPECT_GT(kept[0].time, 1700000000);
}

TEST_F(MemoryWindow, AnUnreachableSharedMemoryIsToldAndTheEditIsKeptOnThisComputer)
{
    // A host under the scratch folder with port 1 gives a shared memory that cannot be reached;
    // the local file is still named as the fallback.
    ui::SetRunMemory(memory::OpenMemory("host=" + m_data.Root() + " port=1 dbname=team", m_memoryFile));
    auto window = Open();
    EditRow(*window, "Untranslated words", 0, "Unübersetzt");
    ScratchFolder exportFolder;
    ui::FileDialogs::SetNextFolder(QString::fromStdString(exportFolder.Root()));
    Command(*window, CLinguaDeskDlg::ID_EXPORT_TEXT)->trigger();
    // The notice comes back through the worker's reply, so the worker is settled before the
    // messages are read.
    Settle();
    const QStringList messages = Messages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.join("\n").contains("cannot reach the shared translation memory"))
        << messages.join("\n").toStdString();
    // Reopening with an empty place reads the local file alone, which shows the edit was kept
    // there.
    ui::SetRunMemory(memory::OpenMemory("", m_memoryFile));
    EXPECT_EQ(Remembered("Untranslated words").size(), 1u);
}

TEST_F(MemoryWindow, PreTranslateFillsOnlyWhatNoStringTranslatesAsPendingEdits)
{
    // "Untranslated words" has two units (times 1 and 2); the newer "Neu" must win.
    Remember({{"Untranslated words", "DE", "Alt", 1, ""},
              {"Untranslated words", "DE", "Neu", 2, ""},
              {"Open", "DE", "Öffnen", 3, ""},
              {"Save the file", "DE", "Anders", 3, ""}});
    auto window = Open();
    std::vector<lingua::editor::session::EditSource> sources;
    // The observer collects the source of each edit outcome; exactly one PreTranslate outcome is
    // expected for the whole run.
    ui::EditObserverAdapter told(window->Session(), [&sources](const lingua::editor::session::EditOutcome& outcome) {
        sources.push_back(outcome.source);
    });
    Command(*window, CLinguaDeskDlg::ID_PRETRANSLATE)->trigger();
    EXPECT_EQ(sources,
              std::vector<lingua::editor::session::EditSource>{lingua::editor::session::EditSource::PreTranslate});
    // The last message ends with the number of strings filled: here 1.
    EXPECT_TRUE(Messages().last().endsWith("\n1")) << Messages().last().toStdString();
    const auto& record = Context().catalogue.Revisions().at("DE");
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(record.at("Untranslated words"), "Neu"); // the newest
    Search(*window, "Untranslated words");
    EXPECT_EQ(Column(*window, 1), QStringList{"Neu"});
    // One undo takes back the whole pre-translation, leaving no revisions.
    Command(*window, CLinguaDeskDlg::ID_UNDO_EDIT)->trigger();
    EXPECT_TRUE(Context().catalogue.Revisions().empty());
}

TEST_F(MemoryWindow, TheConcordanceShowsHowAPhraseWasTranslatedAndWhere)
{
    Remember({{"Open the door", "DE", "Tür öffnen", 1, "/opt/other"}});
    auto window = Open();
    bool checked = false;
    test_ui::WhenModalOpens<ui::ConcordanceDlg>(
        [&](ui::ConcordanceDlg* concordance) {
            // The phrase is typed in capitals, yet it finds "Open", so the search ignores case.
            test_ui::FindControl<QLineEdit>(*concordance, ui::ConcordanceDlg::IDC_PHRASE)->setText("OPEN");
            test_ui::FindControl<QPushButton>(*concordance, ui::ConcordanceDlg::IDC_FIND)->click();
            QStringList lines;
            for (int i = 0; i < concordance->Hits()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* hit = concordance->Hits()->topLevelItem(i);
                lines << hit->text(0) + "|" + hit->text(1) + "|" + hit->text(2);
            }
            // Catalogue hits come first, one line per translation with its string ids joined; the
            // memory's hit names the installation it came from.
            EXPECT_EQ(lines, (QStringList{"Open|X|ID_OPEN, ID_OPEN_AGAIN", "Open|Y|ID_OPEN",
                                          "Open the door|Tür öffnen|translation memory: /opt/other"}));
            checked = true;
            concordance->accept();
        },
        window.get());
    Command(*window, CLinguaDeskDlg::ID_CONCORDANCE)->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(MemoryWindow, TmxImportRefusesABadFileWholeAndExportWritesWhatWasImported)
{
    auto window = Open();
    const std::string bad =
        m_data.Write("bad.tmx",
                     "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n"
                     "<tu><tuv xml:lang=\"en\"><seg>Yes</seg></tuv><tuv xml:lang=\"de\"><seg>Ja</seg></tuv></tu>\n"
                     "<tu><tuv xml:lang=\"d e\"><seg>Nein</seg></tuv></tu>\n</body></tmx>\n");
    ui::FileDialogs::SetNextFileName(QString::fromStdString(bad));
    Command(*window, CLinguaDeskDlg::ID_MEMORY_IMPORT)->trigger();
    EXPECT_TRUE(Messages().last().contains("bad.tmx, line 4: \"d e\" is no language code"))
        << Messages().last().toStdString();
    // Starting at -1 makes a Count that succeeds without setting the value fail the check.
    std::int64_t count = -1;
    ASSERT_TRUE(ui::RunMemory().Count(count));
    // The first unit of the bad file is valid, but nothing is stored: one bad language code
    // refuses the whole file.
    EXPECT_EQ(count, 0);

    const std::string good =
        m_data.Write("good.tmx",
                     "<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n"
                     "<tu><tuv xml:lang=\"en\"><seg>Yes</seg></tuv><tuv xml:lang=\"de\"><seg>Ja</seg></tuv></tu>\n"
                     "</body></tmx>\n");
    ui::FileDialogs::SetNextFileName(QString::fromStdString(good));
    Command(*window, CLinguaDeskDlg::ID_MEMORY_IMPORT)->trigger();
    // The last message ends with the number of units imported.
    EXPECT_TRUE(Messages().last().endsWith("\n1")) << Messages().last().toStdString();

    const std::string out = m_data.Path() + "out.tmx";
    ui::FileDialogs::SetNextFileName(QString::fromStdString(out));
    Command(*window, CLinguaDeskDlg::ID_MEMORY_EXPORT)->trigger();
    memory::TmxReading reading;
    memory::TmxProblem problem;
    ASSERT_TRUE(memory::ReadTmx(m_data.Read("out.tmx"), 0, reading, problem)) << problem.reason;
    ASSERT_EQ(reading.units.size(), 1u);
    EXPECT_EQ(reading.units[0].text, "Ja");
}

TEST_F(MemoryWindow, ASharedMemoryConnectionWithAPasswordIsNotKept)
{
    // Starting from an empty saved connection lets the last check show that nothing was written.
    ui::UserSettings::SaveMemoryConnection("");
    auto window = Open();
    test_ui::WhenModalOpens<QInputDialog>(
        [](QInputDialog* ask) {
            ask->setTextValue("host=db.example user=ann password=hunter2 dbname=team");
            ask->accept();
        },
        window.get());
    Command(*window, CLinguaDeskDlg::ID_SHARED_MEMORY)->trigger();
    // The message points to ~/.pgpass for the password and does not repeat the typed one.
    EXPECT_TRUE(Messages().last().contains("~/.pgpass"));
    EXPECT_FALSE(Messages().last().contains("hunter2"));
    EXPECT_EQ(ui::UserSettings::LoadMemoryConnection(), "");
}

} // namespace
} // namespace desk_test
