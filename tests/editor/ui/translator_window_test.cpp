// The translator's additions to the main window, driven through the real
// windows on the offscreen platform: search options, row filters, the next
// untranslated row, mnemonics, pending edits and undo, warnings, statistics.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "editor/journal/EditJournal.h"
#include "editor/session/EditSession.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/EditObserverAdapter.h"
#include "editor/ui/EditorPane.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/PendingEditsDlg.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/SearchOptionsBar.h"
#include "editor/ui/StatisticsDlg.h"
#include "editor/ui/WarningsPanel.h"
#include "tests/editor/ui/DeskFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ModalDialog.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

using desk_test::MainWindowFixture;
using lingua::editor::ui::SearchOptionsBar;

namespace {

// Drives the translator's main window end to end through its real widgets: each test opens a
// window over the fixture's catalogue, works the search options, row filters, shortcuts, the modal
// edit dialog or the editor pane, then checks the result list, the catalogue's revisions, the
// session's drafts and journal, and the per-user INI settings that UserSettingsFile opens.
// Translator clears those settings before every test and adds a file whose strings give the rows
// "First missing", "Second missing" and "Done missing" that most tests search for. Modal dialogs
// are answered by callbacks registered with WhenModalOpens before the action that opens them; a
// dialog that opens from inside another is answered by a callback registered inside the first.
// PaneTranslator builds on Translator for the editor pane and removes the pane setting again on
// teardown.
QSettings UserSettingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("LinguaSuite"),
                     QStringLiteral("LinguaDesk"));
}

// Adds helpers to the main-window fixture: choosing a row filter, firing a window-wide shortcut
// without relying on the window being active, and answering the edit dialog from inside a modal
// callback.
class Translator : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first; the cleared settings and the extra file then hold
        // for every window the test opens.
        DeskFixture::SetUp();
        UserSettingsFile().clear(); // every test starts from the defaults
        // M1 has an empty DE element, M2 none and M3 the German "Fertig", so a search for
        // "missing" lists two untranslated rows and then one translated row, in the order the
        // tests below assert.
        Write("more/missing.xml",
              "<Strings><M1><EN>First missing</EN><DE></DE></M1>"
              "<M2><EN>Second missing</EN></M2>"
              "<M3><EN>Done missing</EN><DE>Fertig</DE></M3></Strings>");
    }

    static void Show(CLinguaDeskDlg& window, RowFilter filter)
    {
        // The combo's item index is taken to be the RowFilter's numeric value, so the enum's order
        // must match the combo's item order.
        test_ui::FindControl<QComboBox>(window, SearchOptionsBar::IDC_SHOW)->setCurrentIndex(static_cast<int>(filter));
    }

    // Presses the key of a window-wide shortcut. Offscreen windows are not
    // reliably active under load, so the shortcut's own signal stands in for
    // Qt's dispatch of the key.
    static void PressShortcut(QWidget& window, const QKeySequence& keys)
    {
        // Actions are searched before QShortcut objects, and the first one bound to exactly these
        // keys is fired; a second binding of the same keys is never reached.
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->shortcut() == keys) {
                action->trigger();
                return;
            }
        }
        for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
            if (shortcut->key() == keys) {
                emit shortcut->activated();
                return;
            }
        }
        // Reached only when neither list holds the sequence; the test is marked failed but goes
        // on.
        ADD_FAILURE() << "no shortcut " << keys.toString().toStdString();
    }

    // Types `text` into the edit dialog that is open now and presses OK, or
    // Ctrl+Enter when `goOn`. Closes the dialog whatever happens.
    static void Answer(QWidget* dialog, const QString& text, bool goOn)
    {
        // A dialog that is not the edit dialog fails the assertion, which returns from Answer and
        // leaves that dialog open.
        auto* edit = qobject_cast<CEditDlg*>(dialog);
        ASSERT_NE(edit, nullptr);
        Field(*edit, CEditDlg::IDC_TRANSLATION)->setPlainText(text);
        // goOn fires the Ctrl+Return binding, which saves and may open the next row itself; OnOK
        // only saves and closes.
        if (goOn)
            PressShortcut(*edit, QKeySequence(Qt::CTRL | Qt::Key_Return));
        else
            edit->OnOK();
        // Still visible means OK or Ctrl+Return refused the text; rejecting the dialog ends its
        // modal loop so the calling test can return.
        if (edit->isVisible()) {
            ADD_FAILURE() << "the edit dialog stayed open";
            edit->reject();
        }
    }
};

} // namespace

TEST_F(Translator, OptionsSearchWithoutCaseByWholeWordsByPatternAndInOneColumn)
{
    auto window = Open();
    Search(*window, "ok");
    // Match case starts checked, so with cleared settings lower-case "ok" misses "OK button".
    EXPECT_TRUE(Column(*window, 0).isEmpty()); // the stated search: case-sensitive

    test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_MATCH_CASE)->setChecked(false);
    Search(*window, "ok");
    EXPECT_EQ(Column(*window, 0), QStringList{"OK button"});
    Search(*window, "ÄPFEL");
    // Case folding reaches letters beyond a to z: "ÄPFEL" finds both spellings, checked here in
    // the translation column.
    EXPECT_EQ(Column(*window, 1), (QStringList{"zz Äpfel", "zz äpfel"}));

    test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_MATCH_CASE)->setChecked(true);
    test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_WHOLE_WORD)->setChecked(true);
    // Whole word: "Ope" is only the front of "Open" and lists nothing, while "Open" lists its two
    // rows, translated X and Y.
    Search(*window, "Ope");
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    Search(*window, "Open");
    EXPECT_EQ(Column(*window, 1), (QStringList{"X", "Y"}));

    test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_WHOLE_WORD)->setChecked(false);
    test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_REGULAR_EXPRESSION)->setChecked(true);
    Search(*window, "^zz [BC]");
    EXPECT_EQ(Column(*window, 0), (QStringList{"zz apple", "zz Banana"}));

    // A broken pattern says so under the options and leaves the rows alone.
    auto* message = test_ui::FindControl<QLabel>(*window, SearchOptionsBar::IDC_MESSAGE);
    EXPECT_FALSE(message->isVisible());
    // The unclosed group is refused; the rows of the last valid search stay listed instead of
    // being cleared.
    Search(*window, "zz (");
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().startsWith("Invalid regular expression: ")) << message->text().toStdString();
    EXPECT_EQ(Column(*window, 0), (QStringList{"zz apple", "zz Banana"}));
    // The next valid pattern hides the message again.
    Search(*window, "X|Y");
    EXPECT_FALSE(message->isVisible());

    auto* lookIn = test_ui::FindControl<QComboBox>(*window, SearchOptionsBar::IDC_LOOK_IN);
    // Look in narrows matching to one column: X and Y occur only as translations, so the English
    // scope lists nothing and the translation scope lists both rows.
    lookIn->setCurrentIndex(static_cast<int>(SearchScope::English));
    Search(*window, "X|Y");
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    lookIn->setCurrentIndex(static_cast<int>(SearchScope::Translation));
    Search(*window, "X|Y");
    EXPECT_EQ(Column(*window, 1), (QStringList{"X", "Y"}));
}

TEST_F(Translator, OptionsAreTheUsersOwnAndNeverTouchTheInstallation)
{
    // The installation folder's ini file is read before any window runs, so its bytes can be
    // compared once a window has changed options.
    QFile installationSettings(QString::fromStdString(Folder() + "LinguaDesk.ini"));
    ASSERT_TRUE(installationSettings.open(QIODevice::ReadOnly));
    const QByteArray before = installationSettings.readAll();
    installationSettings.close();
    {
        auto window = Open();
        test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_MATCH_CASE)->setChecked(false);
        test_ui::FindControl<QCheckBox>(*window, SearchOptionsBar::IDC_REGULAR_EXPRESSION)->setChecked(true);
        test_ui::FindControl<QComboBox>(*window, SearchOptionsBar::IDC_LOOK_IN)->setCurrentIndex(2);
    }
    // A window built directly in the same context starts from whatever the user settings hold.
    CLinguaDeskDlg next(Context(), Folder());
    EXPECT_FALSE(test_ui::FindControl<QCheckBox>(next, SearchOptionsBar::IDC_MATCH_CASE)->isChecked());
    EXPECT_FALSE(test_ui::FindControl<QCheckBox>(next, SearchOptionsBar::IDC_WHOLE_WORD)->isChecked());
    EXPECT_TRUE(test_ui::FindControl<QCheckBox>(next, SearchOptionsBar::IDC_REGULAR_EXPRESSION)->isChecked());
    EXPECT_EQ(test_ui::FindControl<QComboBox>(next, SearchOptionsBar::IDC_LOOK_IN)->currentIndex(), 2);
    // The value lands in the per-user store that SetUp cleared, while the installation file stays
    // byte for byte the same.
    EXPECT_EQ(UserSettingsFile().value("search/regularExpression").toBool(), true);
    ASSERT_TRUE(installationSettings.open(QIODevice::ReadOnly));
    EXPECT_EQ(installationSettings.readAll(), before);
}

TEST_F(Translator, RowFiltersCombineWithSearchAndVersionAndListEveryRowWithoutText)
{
    auto window = Open();
    // Under Untranslated, rows are listed with no search text at all, unlike All, where an empty
    // search lists nothing.
    Show(*window, RowFilter::Untranslated);
    // no search text needed: every untranslated row, English in grey italics
    EXPECT_EQ(Column(*window, 0), (QStringList{"Untranslated words", "First missing", "Second missing"}));
    lingua::editor::ui::ResultList* list = window->ResultList();
    for (int row = 0; row < list->rowCount(); ++row) {
        const QModelIndex cell = list->model()->index(row, 1);
        // IsFallback marks a row whose translation column shows the English because the language
        // has no text for it.
        EXPECT_TRUE(list->IsFallback(row));
        EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().italic());
        EXPECT_TRUE(cell.data(Qt::ForegroundRole).isValid());
        // The fallback style is only font and colour; the cell's display text equals the English
        // in column 0.
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), list->Text(row, 0)); // the text shown stays the English
    }
    // Search and filter combine: only the untranslated rows whose text contains "missing".
    Search(*window, "missing");
    EXPECT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing"}));

    Show(*window, RowFilter::All);
    EXPECT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing", "Done missing"}));
    // The third row has its own German text, so it is neither a fallback nor given a font.
    EXPECT_FALSE(list->IsFallback(2));
    EXPECT_FALSE(list->model()->index(2, 1).data(Qt::FontRole).isValid());

    // Choosing the first version narrows the list to its strings; as the trailing note says, that
    // is "Open", which has translations, so neither untranslated nor edited rows appear.
    Command(*window, CLinguaDeskDlg::ID_VERSION_FIRST)->trigger(); // V1: "Open" only
    Search(*window, "");
    Show(*window, RowFilter::Untranslated);
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    Show(*window, RowFilter::EditedThisRun);
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    // The catalogue is edited directly, bypassing the window.
    Context().catalogue.ApplyTranslation("Open", "Z", Context().catalogue.Search("Open"));
    // setCurrentIndex on the index already chosen emits no change, so the filter goes to All and
    // back to make the list rebuild after the direct edit.
    Show(*window, RowFilter::All);
    Show(*window, RowFilter::EditedThisRun);
    EXPECT_EQ(Column(*window, 1), QStringList{"Z"});
}

TEST_F(Translator, ShowMachineMadeListsTheMachinesEditsUntilTheTranslatorAcceptsOne)
{
    auto window = Open();
    // A PreTranslate batch marks its edits as machine-made; only the first of the two is expected
    // under MachineMade, as the note on the second explains.
    lingua::editor::session::EditBatch batch;
    batch.source = lingua::editor::session::EditSource::PreTranslate;
    batch.edits.push_back({"", "First missing", "Erste fehlt", true});
    batch.edits.push_back({"", "Second missing", "Zweite fehlt", false}); // from the memory
    // The batch goes through the window's session, the same path the window's own edits take.
    window->Session().ApplyEdits(batch);
    Show(*window, RowFilter::MachineMade);
    EXPECT_EQ(Column(*window, 0), QStringList{"First missing"});

    // Opening the row and pressing OK with the machine's text unchanged counts as accepting it,
    // which removes the machine-made mark.
    EditRow(*window, "First missing", 0, "Erste fehlt"); // accepted as it stands
    // The empty search and the detour through All make the list rebuild before MachineMade is
    // checked again.
    Search(*window, "");
    Show(*window, RowFilter::All);
    Show(*window, RowFilter::MachineMade);
    EXPECT_TRUE(Column(*window, 0).isEmpty());
}

TEST_F(Translator, RowsTellTheirFilesAndTheFileFilterHidesLinguaDesksOwnStrings)
{
    auto window = Open();
    auto* files = test_ui::FindControl<QComboBox>(*window, SearchOptionsBar::IDC_FILES);
    ASSERT_NE(files, nullptr);
    // The translation cell's tooltip names the language files behind the row.
    const auto tip = [&](int row) {
        return window->ResultList()->model()->index(row, 1).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(files->currentIndex(), 0); // all files until one is chosen
    Search(*window, "");
    EXPECT_TRUE(Column(*window, 0).isEmpty()); // an empty search still lists nothing
    // LinguaDesk's own caption "Save" is listed among the application's strings
    Search(*window, "Save");
    ASSERT_EQ(Column(*window, 0), QStringList{"Save"});
    EXPECT_EQ(tip(0), "Language file:\nLinguaDesk.xml");

    // Index 1 of the files combo excludes the application's own strings, so the "Save" result
    // disappears at once without a new search.
    files->setCurrentIndex(1); // all but LinguaDesk's own strings
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    Search(*window, "Open");
    EXPECT_EQ(Column(*window, 1), (QStringList{"X", "Y"}));
    EXPECT_EQ(tip(0), "Language file:\napp/lang/main.xml");

    // one file: an empty search lists its rows
    files->setCurrentIndex(files->findText("app/plugins/extra/lang/extra.xml"));
    // With one file chosen, an empty search lists every row of that file; this file holds only the
    // Y translation of "Open".
    Search(*window, "");
    EXPECT_EQ(Column(*window, 1), QStringList{"Y"});

    // a row standing for strings of several files names them all
    files->setCurrentIndex(0);
    // Giving both "Open" strings the text X merges them into one row, whose tooltip lists both
    // files under the plural heading; the English cell carries the same tooltip.
    Context().catalogue.ApplyTranslation("Open", "X", Context().catalogue.Search("Open"));
    Search(*window, "Open");
    ASSERT_EQ(Column(*window, 1), QStringList{"X"});
    EXPECT_EQ(tip(0), "Language files:\napp/lang/main.xml\napp/plugins/extra/lang/extra.xml");
    EXPECT_EQ(window->ResultList()->model()->index(0, 0).data(Qt::ToolTipRole).toString(), tip(0));
}

TEST_F(Translator, TheFileColumnIsTheUsersChoiceOffAtFirstAndSortsLikeTheOthers)
{
    // The two files that hold "Open", in the order the rows list them before any sort.
    const QStringList files = {"app/lang/main.xml", "app/plugins/extra/lang/extra.xml"};
    {
        auto window = Open();
        // The file column is off in a fresh profile.
        EXPECT_EQ(window->ResultList()->columnCount(), 2); // the stated two columns
        Search(*window, "Open");
        // Turning the file column on adds a third column titled "Language file".
        Command(*window, CLinguaDeskDlg::ID_FILE_COLUMN)->trigger();
        ASSERT_EQ(window->ResultList()->columnCount(), 3);
        EXPECT_EQ(window->ResultList()->HeaderText(2), "Language file");
        EXPECT_EQ(Column(*window, 2), files);

        QHeaderView* header = window->ResultList()->horizontalHeader();
        // Two clicks, 5 pixels into the third section at mid-height: the first sorts by it, the
        // second reverses the order, so files and translations both come out reversed.
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        EXPECT_EQ(window->SortColumn(), 2);
        EXPECT_FALSE(window->SortAscending());
        EXPECT_EQ(Column(*window, 2), (QStringList{files[1], files[0]}));
        EXPECT_EQ(Column(*window, 1), (QStringList{"Y", "X"}));
    }
    {
        // The column choice is stored per user, so the next window opens with three columns and
        // the item checked.
        auto again = Open(); // kept for the user
        EXPECT_EQ(again->ResultList()->columnCount(), 3);
        EXPECT_TRUE(Command(*again, CLinguaDeskDlg::ID_FILE_COLUMN)->isChecked());
        Search(*again, "Open");
        QHeaderView* header = again->ResultList()->horizontalHeader();
        // One click sorts by the file column just before it is removed.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        again->OnCommand(CLinguaDeskDlg::ID_FILE_COLUMN);
        EXPECT_FALSE(Command(*again, CLinguaDeskDlg::ID_FILE_COLUMN)->isChecked());
        EXPECT_EQ(again->ResultList()->columnCount(), 2);
        EXPECT_EQ(again->SortColumn(), -1); // no sort by a column that is gone
        // The removed column's header arrow is cleared as well as the sort.
        EXPECT_EQ(again->HeaderArrow(2), CLinguaDeskDlg::Arrow::None);
    }
    // The third window starts from the off state the second window stored.
    EXPECT_EQ(Open()->ResultList()->columnCount(), 2);
}

TEST_F(Translator, F8OpensTheNextUntranslatedRowAndCtrlEnterGoesOnAfterOk)
{
    auto window = Open();
    Search(*window, "missing");
    ASSERT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing", "Done missing"}));
    QStringList seen;
    // The second callback is registered from inside the first, because the second dialog opens
    // only after Ctrl+Return in the first.
    test_ui::WhenModalOpens([&](QWidget* first) {
        seen << test_ui::FindControl<QPlainTextEdit>(*first, CEditDlg::IDC_ENGLISH)->toPlainText();
        Answer(first, "Erstes", true);
        test_ui::WhenModalOpens([&](QWidget* second) {
            seen << test_ui::FindControl<QPlainTextEdit>(*second, CEditDlg::IDC_ENGLISH)->toPlainText();
            Answer(second, "Zweites", false);
        });
    });
    // With no current row, F8 opens the first untranslated row; Ctrl+Return there saves and opens
    // the next untranslated row, and OK in the second ends the chain.
    PressShortcut(*window, QKeySequence(Qt::Key_F8));
    EXPECT_EQ(seen, (QStringList{"First missing", "Second missing"}));
    EXPECT_EQ(Column(*window, 1), (QStringList{"Erstes", "Zweites", "Fertig"}));
    // Two German revisions, one per saved row.
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").size(), 2u);
    // First missing now has its own text, so it no longer falls back to the English.
    EXPECT_FALSE(window->ResultList()->IsFallback(0));
    // nothing untranslated is left: F8 opens nothing
    bool opened = false;
    // A dialog opened by OnCommand would block it, so a timer queued beforehand checks for a modal
    // and rejects it; the 150 ms wait lets the 100 ms timer fire.
    QTimer::singleShot(100, window.get(), [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    window->OnCommand(CLinguaDeskDlg::ID_NEXT_UNTRANSLATED);
    QTest::qWait(150);
    EXPECT_FALSE(opened);
}

TEST_F(Translator, AnEditOfAStringWithoutTheLanguagesElementStaysItsTextEverywhere)
{
    auto window = Open();
    Search(*window, "missing");
    ASSERT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing", "Done missing"}));
    // The answer is prepared before the double click, since the edit dialog it answers is modal.
    AnswerEdit("Zweites!", nullptr, nullptr, window.get()); // M2 has no DE element
    DoubleClickRow(*window, 1);

    // a new search, a filter change and F8 all see the typed text
    Search(*window, "missing");
    // The typed text is kept for M2 even though its file has no DE element, and a new search reads
    // it back instead of falling back to the English.
    EXPECT_EQ(Column(*window, 1), (QStringList{"First missing", "Zweites!", "Fertig"}));
    EXPECT_FALSE(window->ResultList()->IsFallback(1));
    Show(*window, RowFilter::Untranslated);
    EXPECT_EQ(Column(*window, 0), QStringList{"First missing"});
    Show(*window, RowFilter::WithWarnings); // "!" where the English ends without
    EXPECT_EQ(Column(*window, 0), QStringList{"Second missing"});
    Show(*window, RowFilter::All);
    Search(*window, "Zweites");
    EXPECT_EQ(Column(*window, 0), QStringList{"Second missing"});

    Search(*window, "missing");
    QStringList offered;
    const auto englishOf = [](QWidget* dialog) {
        return test_ui::FindControl<QPlainTextEdit>(*dialog, CEditDlg::IDC_ENGLISH)->toPlainText();
    };
    test_ui::WhenModalOpens([&](QWidget* first) {
        offered << englishOf(first);
        // a second row offered would open while Ctrl+Enter still runs
        QTimer::singleShot(100, window.get(), [&] {
            if (auto* second = qobject_cast<CEditDlg*>(QApplication::activeModalWidget())) {
                offered << englishOf(second);
                second->reject();
            }
        });
        Answer(first, "Erstes", true);
    });
    PressShortcut(*window, QKeySequence(Qt::Key_F8));
    QTest::qWait(150);
    // Only First missing is offered: Second missing holds the typed text and no longer counts as
    // untranslated.
    EXPECT_EQ(offered, QStringList{"First missing"});
    // The earlier edit survives the F8 round unchanged.
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("Second missing"), "Zweites!");

    bool counted = false;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        auto* statistics = qobject_cast<lingua::editor::ui::StatisticsDlg*>(dialog);
        ASSERT_NE(statistics, nullptr);
        // Index 1 is German, which the statistics test below checks against the language list.
        const LanguageCounts& german = statistics->Counts()[1];
        EXPECT_EQ(german.untranslated, 1u); // Untranslated words; both missing ones are typed now
        // Two edits this run: "Zweites!" on Second missing and "Erstes" on First missing.
        EXPECT_EQ(german.edited, 2u);
        counted = true;
        statistics->accept();
    });
    window->OnCommand(CLinguaDeskDlg::ID_STATISTICS);
    EXPECT_TRUE(counted);
}

TEST_F(Translator, CtrlEnterInTheEditDialogSavesNothingWhileOkIsOff)
{
    auto window = Open();
    Search(*window, "missing");
    ASSERT_EQ(Column(*window, 1)[2], "Fertig");
    bool stayedOpen = false;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        auto* edit = qobject_cast<CEditDlg*>(dialog);
        ASSERT_NE(edit, nullptr);
        Field(*edit, CEditDlg::IDC_TRANSLATION)->clear(); // OK is off now
        // Ctrl+Return follows the same enabled state as OK, so with an empty text it neither saves
        // nor closes the dialog.
        PressShortcut(*edit, QKeySequence(Qt::CTRL | Qt::Key_Return));
        stayedOpen = edit->isVisible();
        edit->reject();
    });
    DoubleClickRow(*window, 2);
    EXPECT_TRUE(stayedOpen);
    // The row keeps its old text.
    EXPECT_EQ(Column(*window, 1)[2], "Fertig");
}

TEST_F(Translator, TheWarningsJudgeTheTextOkSaves)
{
    // The file's own German keeps the English ampersand before a space, so no warning is expected
    // when the dialog opens.
    Write("more/blank.xml", "<Strings><B1><EN>Fish &amp; chips</EN><DE>Fisch &amp; Pommes</DE></B1></Strings>");
    auto window = Open();
    Search(*window, "chips");
    QStringList shown;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        // The warnings list inside the edit dialog is found by its object name.
        auto* list = dialog->findChild<QListWidget*>(lingua::editor::ui::WarningsPanel::kListName);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
        // "&" before a no-break space marks a mnemonic; OK saves the no-break space as typed
        Field(*qobject_cast<CEditDlg*>(dialog), CEditDlg::IDC_TRANSLATION)
            ->setPlainText(QString::fromUtf8("Fisch &\u00a0Pommes"));
        // The list is read straight after setPlainText, so warnings follow the text as it changes
        // rather than waiting for OK.
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        qobject_cast<CEditDlg*>(dialog)->OnOK();
    });
    // The double-click signal is emitted for the first row directly instead of simulating the
    // mouse.
    emit window->ResultList()->doubleClicked(window->ResultList()->model()->index(0, 0));
    // OK saves the text as typed even though it raises a warning.
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("Fish & chips"), "Fisch &\u00a0Pommes");
    EXPECT_EQ(shown, QStringList{"Keyboard accelerators: & not in the English"});
    // The saved text's warning puts the row under the warnings filter.
    Show(*window, RowFilter::WithWarnings);
    EXPECT_EQ(Column(*window, 0), QStringList{"Fish & chips"});
}

TEST_F(Translator, F8GoesOnFromTheCurrentRowShiftF8GoesBackAndTheEndIsSaid)
{
    auto window = Open();
    Search(*window, "missing");
    ASSERT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing", "Done missing"}));
    // Row 0 is made current, so F8 must start after it and land on Second missing.
    window->ResultList()->setCurrentIndex(window->ResultList()->model()->index(0, 0));
    QString english;
    QString selected;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        auto* edit = qobject_cast<CEditDlg*>(dialog);
        english = Field(*edit, CEditDlg::IDC_ENGLISH)->toPlainText();
        // the English standing in is selected: typing replaces it
        selected = Field(*edit, CEditDlg::IDC_TRANSLATION)->textCursor().selectedText();
        Field(*edit, CEditDlg::IDC_TRANSLATION)->setPlainText("x");
        PressShortcut(*edit, QKeySequence(Qt::CTRL | Qt::Key_B)); // the English again
        // The text after Ctrl+B is the English again, plus " 2", which the revision check below
        // confirms.
        Answer(dialog, Field(*edit, CEditDlg::IDC_TRANSLATION)->toPlainText() + " 2", false);
    });
    PressShortcut(*window, QKeySequence(Qt::Key_F8)); // not the current row
    EXPECT_EQ(english, "Second missing");
    EXPECT_EQ(selected, "Second missing");
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("Second missing"), "Second missing 2");

    test_ui::WhenModalOpens([&](QWidget* dialog) {
        english = Field(*qobject_cast<CEditDlg*>(dialog), CEditDlg::IDC_ENGLISH)->toPlainText();
        Answer(dialog, "Erstes", false);
    });
    // Shift+F8 searches backwards from Second missing, which F8 left current, and opens First
    // missing.
    PressShortcut(*window, QKeySequence(Qt::SHIFT | Qt::Key_F8));
    EXPECT_EQ(english, "First missing");

    auto* message = test_ui::FindControl<QLabel>(*window, SearchOptionsBar::IDC_MESSAGE);
    EXPECT_FALSE(message->isVisible());
    // Both missing rows are translated now, so the command shows a message under the options and
    // opens no dialog.
    window->OnCommand(CLinguaDeskDlg::ID_NEXT_UNTRANSLATED); // nothing left: said, nothing opens
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), "No other untranslated row in the list.");
}

TEST_F(Translator, CtrlSSavesAndTabLeavesTheList)
{
    auto window = Open();
    // With tab navigation off, Tab moves focus out of the table instead of between its cells.
    EXPECT_FALSE(window->ResultList()->tabKeyNavigation());
    PressShortcut(*window, QKeySequence::Save); // nothing to save: said so
    // The single recorded message is the nothing-to-save notice; no dialog is shown in test mode.
    ASSERT_EQ(lingua::editor::ui::MessageBoxes::Recorded().size(), 1u);
}

TEST_F(Translator, TheStatusLineCountsRowsTheLanguageAndPendingEditsAndTheColumnsShareTheWidth)
{
    auto window = Open();
    auto* status = test_ui::FindControl<QLabel>(*window, CLinguaDeskDlg::IDC_STATUS);
    ASSERT_NE(status, nullptr);
    // The counts before any edit fix the expected status texts: one edit adds one translated
    // string and takes one from untranslated.
    const LanguageCounts before = CountLanguage(Context().catalogue, "DE");
    Search(*window, "missing");
    EXPECT_EQ(status->text(), QString("3 rows shown | %1 translated, %2 untranslated | 0 pending edits")
                                  .arg(before.translated)
                                  .arg(before.untranslated));
    // The answer is prepared before the double click opens the modal edit dialog for row 1.
    AnswerEdit("Zweites", nullptr, nullptr, window.get());
    DoubleClickRow(*window, 1);
    EXPECT_EQ(status->text(), QString("3 rows shown | %1 translated, %2 untranslated | 1 pending edits")
                                  .arg(before.translated + 1)
                                  .arg(before.untranslated - 1));

    // At 1200 pixels wide the two columns share the width evenly: each over 400 and within 2
    // pixels of the other.
    window->resize(1200, 500);
    QApplication::processEvents();
    const int first = window->ResultList()->columnWidth(0);
    EXPECT_GT(first, 400);
    EXPECT_NEAR(first, window->ResultList()->columnWidth(1), 2);
}

TEST_F(Translator, RowsWithWarningsCarryASignAndEveryRowSaysWhatItIs)
{
    // The English ends with a full stop and the German does not, so the final punctuation check
    // flags this row.
    Write("more/ready.xml", "<Strings><R1><EN>Ready missing.</EN><DE>Bereit</DE></R1></Strings>");
    auto window = Open();
    Search(*window, "missing");
    ASSERT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing", "Done missing", "Ready missing."}));
    QAbstractItemModel* rows = window->ResultList()->model();
    // The accessible description states each row's status in words.
    const auto description = [rows](int row) { return rows->index(row, 0).data(Qt::AccessibleDescriptionRole); };
    EXPECT_EQ(description(0).toString(), "Untranslated");
    EXPECT_EQ(description(2).toString(), "Translated");
    EXPECT_EQ(description(3).toString(), "Translated, with warnings");
    EXPECT_FALSE(rows->index(2, 1).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(rows->index(3, 1).data(Qt::DecorationRole).isValid());
    // ID_CHECK_FIRST plus a kind's index is that kind's menu item; turning it off updates both the
    // description and the icon without a new search.
    Command(*window, CLinguaDeskDlg::ID_CHECK_FIRST + 5)->trigger(); // final punctuation off
    EXPECT_EQ(description(3).toString(), "Translated");
    EXPECT_FALSE(rows->index(3, 1).data(Qt::DecorationRole).isValid());
}

TEST_F(Translator, TableCaptionsKeepTheirMnemonicsAndNamesFromFilesDoNot)
{
    // The language name read from the ini file holds an ampersand that must show literally.
    Write("LinguaDesk.ini", "[Lang]\nName1=R&D German\nLang1=DE,7,0,0\n[CONFIG]\nLANG=DE\n");
    Write("LinguaDesk.xml",
          "<T><IDS_LANGUAGE><EN>&amp;Language</EN></IDS_LANGUAGE>"
          "<IDS_VERSION_ALL><EN>&amp;All versions</EN></IDS_VERSION_ALL>"
          "<IDS_EXPORT_EXE><EN>Export to &amp;file</EN></IDS_EXPORT_EXE></T>");
    // A version file whose name holds an ampersand.
    Write("Version/Q&A.txt", "\"OK button\"=>(x)\n");
    auto window = Open();
    EXPECT_EQ(window->MenuBar()->actions()[0]->text(), "&Language");
    // Names read from files get their ampersand doubled so the menu shows it and makes no mnemonic
    // of it, while captions from the string table keep theirs.
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_LANGUAGE_FIRST)->text(), "R&&D German");
    // This caption from the table gets "..." appended.
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_EXPORT_FILE)->text(), "Export to &file...");
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_VERSION_ALL)->text(), "&All versions");
    // the version names: V1, V2 and Q&A in listing order
    QAction* qa = Command(*window, CLinguaDeskDlg::ID_VERSION_FIRST);
    ASSERT_EQ(qa->text(), "Q&&A");
    qa->trigger();
    ASSERT_NE(window->Versions().Selected(), nullptr);
    // The version keeps its single ampersand; only its menu text is escaped.
    EXPECT_EQ(window->Versions().Selected()->name, u"Q&A");
    Command(*window, CLinguaDeskDlg::ID_VERSION_ALL)->trigger();
    // All versions clears the selection.
    EXPECT_EQ(window->Versions().Selected(), nullptr);
}

TEST_F(Translator, PendingEditsListSortFilterAndRevertToTheOldTexts)
{
    auto window = Open();
    Search(*window, "O");
    // Two direct edits within the current result set: "Open" to Z and "OK button" to Knopf.
    Context().catalogue.ApplyTranslation("Open", "Z", window->ResultSet());
    Context().catalogue.ApplyTranslation("OK button", "Knopf", window->ResultSet());
    Search(*window, "O");
    ASSERT_EQ(Column(*window, 1), (QStringList{"Z", "Knopf"}));

    bool checked = false;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        auto* view = qobject_cast<lingua::editor::ui::PendingEditsDlg*>(dialog);
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* rows = view->Table()->model();
        ASSERT_EQ(rows->rowCount(), 2);
        // Sorted by English descending, "Open" comes before "OK button".
        view->Table()->sortByColumn(lingua::editor::ui::PendingEditsDlg::EnglishColumn, Qt::DescendingOrder);
        EXPECT_EQ(rows->index(0, 1).data().toString(), "Open");
        EXPECT_EQ(rows->index(0, 0).data().toString(), "German");
        // The old-text column joins the two earlier translations of "Open" with " | ".
        EXPECT_EQ(rows->index(0, 2).data().toString(), "X | Y");
        EXPECT_EQ(rows->index(0, 3).data().toString(), "Z");
        auto* filter = test_ui::FindControl<QLineEdit>(*view, lingua::editor::ui::PendingEditsDlg::IDC_FILTER);
        // The lower-case filter finds the new text Knopf, so it matches regardless of case.
        filter->setText("knopf");
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->index(0, 1).data().toString(), "OK button");
        filter->clear();
        view->Table()->selectRow(0); // Open
        // Reverting the selected row removes it from the table at once.
        test_ui::FindControl<QPushButton>(*view, lingua::editor::ui::PendingEditsDlg::IDC_REVERT)->click();
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->index(0, 1).data().toString(), "OK button");
        checked = true;
        test_ui::FindControl<QPushButton>(*view, lingua::editor::ui::PendingEditsDlg::IDC_CLOSE)->click();
    });
    Command(*window, CLinguaDeskDlg::ID_PENDING_EDITS)->trigger();
    ASSERT_TRUE(checked);
    // The revert split "Open" back into its X and Y rows in the window.
    EXPECT_EQ(Column(*window, 1), (QStringList{"X", "Knopf", "Y"}));
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").size(), 1u);

    // Ctrl+Z takes the last edit back too: nothing is left, so closing asks nothing.
    PressShortcut(*window, QKeySequence::Undo);
    // Undo takes back the remaining edit: the button's file text comes back.
    EXPECT_EQ(Column(*window, 1), (QStringList{"X", "OK-Knopf", "Y"}));
    EXPECT_TRUE(Context().catalogue.Revisions().empty());
    EXPECT_FALSE(Context().catalogue.HasUnsavedRevisions());
    EXPECT_FALSE(Context().catalogue.HasUnreportedRevisions());
    // With no revisions left, Cancel closes without a question, so nothing is recorded.
    test_ui::FindControl<QPushButton>(*window, CLinguaDeskDlg::IDC_CANCEL)->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(lingua::editor::ui::MessageBoxes::Recorded().empty());
}

// Enter on the close question must not be what lets the edits go.
TEST_F(Translator, TheCloseQuestionsDefaultButtonKeepsTheEdits)
{
    auto window = Open();
    // One pending edit, so closing asks first.
    EditRow(*window, "OK", 0, "Taste");
    ASSERT_FALSE(Context().catalogue.Revisions().empty());
    MessageBoxes::SetTestMode(false); // the real box; the fixture's guard puts the seam back
    bool asked = false;
    test_ui::WhenModalOpens<QMessageBox>(
        [&asked](QMessageBox* box) {
            asked = true;
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            // Return presses the default button, No, which keeps the window open and the edit.
            QTest::keyClick(box, Qt::Key_Return);
        },
        window.get());
    window->OnCommand(CLinguaDeskDlg::IDC_CANCEL);
    // Test mode is restored as soon as the real box is answered.
    MessageBoxes::SetTestMode(true);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("OK button"), "Taste");
}

TEST_F(Translator, EditDialogListsWarningsThatDoNotBlockOkAndKindsCanBeSwitchedOff)
{
    // The file's German already keeps the English's &, %12 and ?, so no warning appears until the
    // text changes.
    Write("more/checks.xml", "<Strings><C1><EN>&amp;Save %12 files?</EN><DE>&amp;Speichern %12?</DE></C1></Strings>");
    auto window = Open();
    Search(*window, "files");
    QStringList shown;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(lingua::editor::ui::WarningsPanel::kListName);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0); // the translation as it stands is fine
        // "%1" passes the refusing check ("%12" holds it too) but not this one
        test_ui::FindControl<QPlainTextEdit>(*dialog, CEditDlg::IDC_TRANSLATION)->setPlainText("%1 speichern");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // OK is pressed with the same text, and the save goes through despite the three warnings.
        Answer(dialog, "%1 speichern", false);
    });
    emit window->ResultList()->doubleClicked(window->ResultList()->model()->index(0, 0));
    // each names what differs
    EXPECT_EQ(shown, (QStringList{"Numbered placeholders (%1 to %99): %12 missing, %1 not in the English",
                                  "Keyboard accelerators: & missing", "Final punctuation: ? missing"}));
    EXPECT_EQ(Column(*window, 1), QStringList{"%1 speichern"}); // OK was not blocked

    // The saved row is listed under the warnings filter.
    Show(*window, RowFilter::WithWarnings);
    EXPECT_EQ(Column(*window, 0), QStringList{"&Save %12 files?"});

    // Switched off in the Warnings menu: no longer listed, and remembered.
    for (int kind : {0, 3, 5})
        Command(*window, CLinguaDeskDlg::ID_CHECK_FIRST + kind)->trigger();
    EXPECT_FALSE(Command(*window, CLinguaDeskDlg::ID_CHECK_FIRST)->isChecked());
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    // The switch-off is stored per user and read by a new window, where kind 1 is still on.
    EXPECT_FALSE(UserSettingsFile().value("checks/qtPlaceholders").toBool());
    CLinguaDeskDlg next(Context(), Folder());
    EXPECT_FALSE(Command(next, CLinguaDeskDlg::ID_CHECK_FIRST)->isChecked());
    EXPECT_TRUE(Command(next, CLinguaDeskDlg::ID_CHECK_FIRST + 1)->isChecked());
}

TEST_F(Translator, StatisticsAgreeWithTheListAndDrawABarPerLanguage)
{
    auto window = Open();
    Search(*window, "Open");
    // Only the first "Open" result is edited, so one row shows Z.
    Context().catalogue.ApplyTranslation("Open", "Z", {window->ResultSet()[0]});
    Show(*window, RowFilter::Untranslated);
    Search(*window, "");
    // The window's own filters give the counts the dialog must agree with.
    const int untranslatedRows = window->ResultList()->rowCount();
    Show(*window, RowFilter::EditedThisRun);
    const int editedRows = window->ResultList()->rowCount();
    EXPECT_EQ(editedRows, 1); // Open as Z, in the strings the edit did not reach as well

    bool checked = false;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        auto* statistics = qobject_cast<lingua::editor::ui::StatisticsDlg*>(dialog);
        ASSERT_NE(statistics, nullptr);
        ASSERT_EQ(statistics->Counts().size(), 3u); // English, German, Hebrew: sorted by name
        ASSERT_EQ(Context().languages[1].code, u"DE");
        const LanguageCounts& german = statistics->Counts()[1];
        // The dialog's German counts must equal the row counts the window's filters listed.
        EXPECT_EQ(german.untranslated, static_cast<size_t>(untranslatedRows));
        EXPECT_EQ(german.edited, static_cast<size_t>(editedRows));
        // Every sentence is either translated or untranslated.
        EXPECT_EQ(german.sentences, german.translated + german.untranslated);
        EXPECT_EQ(statistics->Counts()[0].untranslated, 0u); // English is its own text
        EXPECT_EQ(statistics->Table()->item(1, lingua::editor::ui::StatisticsDlg::UntranslatedColumn)->text(),
                  QString::number(untranslatedRows));
        // the bar: the translated share painted in the last column
        QTableWidget* table = statistics->Table();
        // The viewport is grabbed as an image so the bar's painted pixels can be counted.
        const QImage picture = table->viewport()->grab().toImage();
        const QRect bar = table->visualItemRect(table->item(1, lingua::editor::ui::StatisticsDlg::BarColumn));
        // whole, where the user sees it, whichever fonts the machine has
        ASSERT_TRUE(table->viewport()->rect().contains(bar)) << bar.x() << "+" << bar.width();
        int painted = 0;
        // Pixels 5 rows below the cell's top, above the text, count when they have exactly the
        // bar's colour.
        for (int x = bar.left(); x <= bar.right(); ++x) // along the bar's top, above its text
            painted += picture.pixelColor(x, bar.top() + 5) == QColor(0x3c, 0x9a, 0x5f) ? 1 : 0;
        const double share = static_cast<double>(german.translated) / german.sentences;
        // The painted width is the translated share of the cell width less 8 pixels, within 3
        // pixels: for example 3 of 12 translated in a 108-pixel cell gives 0.25 × 100 = 25 pixels.
        EXPECT_NEAR(painted, share * (bar.width() - 8), 3.0);
        checked = true;
        statistics->accept();
    });
    window->OnCommand(CLinguaDeskDlg::ID_STATISTICS);
    EXPECT_TRUE(checked);
}

TEST_F(Translator, PlaceSizePaneBorderShowAndFilesComeBackAtTheNextStart)
{
    QList<int> border;
    QString file;
    {
        auto window = Open();
        // The pane is turned on so the splitter holds both the list and the pane.
        window->OnCommand(CLinguaDeskDlg::ID_EDITOR_PANE);
        window->resize(900, 650);
        QApplication::processEvents();
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("listAndPane"));
        ASSERT_NE(splitter, nullptr);
        // The pane gets 160 pixels; sizes() is read back because the splitter may adjust the
        // request.
        splitter->setSizes({splitter->height() - 160, 160});
        border = splitter->sizes();
        Show(*window, RowFilter::Untranslated);
        auto* files = test_ui::FindControl<QComboBox>(*window, SearchOptionsBar::IDC_FILES);
        // The last entry of the files combo, remembered by its text.
        files->setCurrentIndex(files->count() - 1);
        file = files->currentText();
        // The window is closed and destroyed; the next window must restore size, splitter sizes,
        // filter and file.
        window->done(QDialog::Rejected);
    }
    CLinguaDeskDlg again(Context(), Folder());
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.size(), QSize(900, 650));
    EXPECT_EQ(again.findChild<QSplitter*>(QStringLiteral("listAndPane"))->sizes(), border);
    EXPECT_EQ(again.OptionsBar()->Filter(), RowFilter::Untranslated);
    EXPECT_EQ(test_ui::FindControl<QComboBox>(again, SearchOptionsBar::IDC_FILES)->currentText(), file);
    // The pane setting is removed so later tests open the edit dialog rather than the pane.
    UserSettingsFile().remove("view/editorPane");
}

TEST_F(Translator, EverythingNewIsMirroredWithARightToLeftUi)
{
    // HebrewSystem opens the window with a right-to-left interface.
    auto window = Open(desk_test::HebrewSystem());
    EXPECT_EQ(window->OptionsBar()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(test_ui::FindControl<QComboBox>(*window, SearchOptionsBar::IDC_FILES)->layoutDirection(),
              Qt::RightToLeft);
    // Each dialog is built directly with the window as parent and must come out mirrored.
    lingua::editor::ui::PendingEditsDlg pending(Context(), window->Session(), window.get());
    EXPECT_EQ(pending.layoutDirection(), Qt::RightToLeft);
    lingua::editor::ui::StatisticsDlg statistics(Context(), window->Versions(), window.get());
    EXPECT_EQ(statistics.layoutDirection(), Qt::RightToLeft);
    CEditDlg edit(Context(), true, window.get());
    edit.SetEnglishText("Open");
    edit.AddWarningsAndGoOnKey(kAllCheckKinds);
    auto* panel = edit.findChild<lingua::editor::ui::WarningsPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layoutDirection(), Qt::RightToLeft);
    // as far from either edge of the dialog
    EXPECT_EQ(panel->x(), edit.width() - panel->x() - panel->width());
}

namespace {

// The editor pane: off by default, turned on from the Tools menu and
// remembered; the row's texts, place, other languages and warnings; Ctrl+Enter
// saves through the pending-edit path as OK does, and goes on.
class PaneTranslator : public Translator {
protected:
    void TearDown() override
    {
        // Removing the setting here keeps the pane off for tests that expect the dialog.
        UserSettingsFile().remove("view/editorPane"); // the later tests' windows open the dialog
        Translator::TearDown();
    }
    static QPlainTextEdit* Box(const CLinguaDeskDlg& window, const char* name)
    {
        // Looks the box up by object name inside the pane; null when no such box exists.
        return window.Pane()->findChild<QPlainTextEdit*>(QLatin1String(name));
    }
    static void SelectRow(CLinguaDeskDlg& window, int row)
    {
        // Setting the current index is what moves the pane to a row, standing for a click or an
        // arrow key.
        window.ResultList()->setCurrentIndex(window.ResultList()->model()->index(row, 0));
    }
    static void CtrlEnter(CLinguaDeskDlg& window)
    {
        // A real key event on the translation box, unlike PressShortcut, so the box's own handling
        // of Ctrl+Return is exercised.
        QTest::keyClick(Box(window, EditorPane::kTranslationName), Qt::Key_Return, Qt::ControlModifier);
    }
    // -1 while no row is current.
    static int CurrentRow(const CLinguaDeskDlg& window) { return window.ResultList()->currentIndex().row(); }
};

TEST_F(PaneTranslator, IsOffByDefaultTurnedOnFromToolsAndRememberedPerUser)
{
    auto window = Open();
    // The pane exists even while it is hidden.
    ASSERT_NE(window->Pane(), nullptr);
    EXPECT_FALSE(window->Pane()->isVisible());
    QAction* item = Command(*window, CLinguaDeskDlg::ID_EDITOR_PANE);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    // off: a double click opens the edit dialog as before
    Search(*window, "missing");
    bool dialogOpened = false;
    test_ui::WhenModalOpens([&](QWidget* dialog) {
        dialogOpened = qobject_cast<CEditDlg*>(dialog) != nullptr;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    // With the pane off, a double click opens the dialog.
    DoubleClickRow(*window, 0);
    EXPECT_TRUE(dialogOpened);

    // Turning the pane on is stored in the user settings at once.
    item->trigger();
    EXPECT_TRUE(window->Pane()->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(UserSettingsFile().value("view/editorPane").toBool());
    CLinguaDeskDlg next(Context(), Folder());
    next.show();
    EXPECT_TRUE(next.Pane()->isVisible());
    EXPECT_TRUE(Command(next, CLinguaDeskDlg::ID_EDITOR_PANE)->isChecked());
    // Toggling in another window writes the off state back.
    next.OnCommand(CLinguaDeskDlg::ID_EDITOR_PANE);
    EXPECT_FALSE(next.Pane()->isVisible());
    EXPECT_FALSE(UserSettingsFile().value("view/editorPane").toBool());
}

TEST_F(PaneTranslator, ShowsTheRowAndCtrlEnterSavesItAsOkDoesAndGoesToTheNextRow)
{
    // A row with Hebrew and German, so the other-languages box has a line to show.
    Write("more/other.xml", "<Strings><O1><EN>Open missing</EN><HE>פתח</HE><DE>Offen</DE></O1></Strings>");
    // The setting is stored before Open, so the window starts with the pane on.
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Search(*window, "missing");
    ASSERT_EQ(Column(*window, 0), (QStringList{"First missing", "Second missing", "Done missing", "Open missing"}));
    // No row is current yet, so the pane shows none.
    EXPECT_FALSE(window->Pane()->HasRow());
    SelectRow(*window, 3);
    EXPECT_EQ(Box(*window, EditorPane::kEnglishName)->toPlainText(), "Open missing");
    EXPECT_EQ(Box(*window, EditorPane::kTranslationName)->toPlainText(), "Offen");
    // The place label joins the string's element name and its file.
    EXPECT_EQ(window->Pane()->findChild<QLabel*>(EditorPane::kPlaceName)->text(), "O1 in more/other.xml");
    EXPECT_EQ(Box(*window, EditorPane::kOtherLanguagesName)->toPlainText(), "Hebrew: פתח");

    SelectRow(*window, 1);
    QPlainTextEdit* box = Box(*window, EditorPane::kTranslationName);
    EXPECT_EQ(box->textCursor().selectedText(), "Second missing"); // typing replaces the English
    QTest::keyClicks(box, "Zweites");
    CtrlEnter(*window);
    // Ctrl+Enter saves through the same pending-edit path as OK in the dialog.
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("Second missing"), "Zweites");
    EXPECT_EQ(Column(*window, 1)[1], "Zweites");
    EXPECT_EQ(CurrentRow(*window), 2); // no filter: the next row
    EXPECT_EQ(Box(*window, EditorPane::kEnglishName)->toPlainText(), "Done missing");
    EXPECT_TRUE(test_ui::FindControl<QLabel>(*window, CLinguaDeskDlg::IDC_STATUS)->text().contains("1 pending edits"));

    // an empty box saves nothing; Ctrl+B brings the English back
    box->clear();
    // The empty text is refused, so the current row stays 2.
    CtrlEnter(*window);
    EXPECT_EQ(CurrentRow(*window), 2);
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), "Done missing");
    QTest::keyClick(box, Qt::Key_Escape); // the row's text again, as Cancel
    EXPECT_EQ(box->toPlainText(), "Fertig");

    // undo takes the pane's edit back like any other
    window->OnCommand(CLinguaDeskDlg::ID_UNDO_EDIT);
    EXPECT_TRUE(Context().catalogue.Revisions().empty());
}

TEST_F(PaneTranslator, RefusesWhatTheDialogRefusesAndNamesTheSymbolThatDiffers)
{
    Write("more/checks.xml",
          "<Strings><C1><EN>&amp;Save %12 files?</EN><DE>&amp;Speichern %12?</DE></C1>"
          "<C2><EN>Copy %1 to %2</EN><DE>%1 nach %2 kopieren</DE></C2></Strings>");
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Search(*window, "files");
    SelectRow(*window, 0);
    // The file's own text raises no warning.
    EXPECT_TRUE(window->Pane()->Warnings().isEmpty());
    QPlainTextEdit* box = Box(*window, EditorPane::kTranslationName);
    box->setPlainText("%1 speichern");
    // The same three warnings the dialog lists, worked out again as the box changes.
    EXPECT_EQ(window->Pane()->Warnings(),
              (QStringList{"Numbered placeholders (%1 to %99): %12 missing, %1 not in the English",
                           "Keyboard accelerators: & missing", "Final punctuation: ? missing"}));

    Search(*window, "Copy");
    SelectRow(*window, 0);
    // Recorded messages are cleared so only the refusal is counted.
    lingua::editor::ui::MessageBoxes::ClearRecorded();
    box->setPlainText("%1 kopieren"); // %2 dropped: refused, as by OK in the dialog
    // said while typing, before Ctrl+Enter (this table has no text of its own for it)
    ASSERT_FALSE(window->Pane()->Warnings().isEmpty());
    EXPECT_EQ(window->Pane()->Warnings()[0], "The number of symbols is not equal to the English sentence.");
    CtrlEnter(*window);
    // Ctrl+Enter shows one message and saves nothing.
    ASSERT_EQ(lingua::editor::ui::MessageBoxes::Recorded().size(), 1u);
    EXPECT_TRUE(Context().catalogue.Revisions().empty());
    EXPECT_EQ(box->toPlainText(), "%1 kopieren"); // the typing stays for mending
}

TEST_F(PaneTranslator, UnderTheUntranslatedFilterF8AndCtrlEnterGoFromOneUntranslatedRowToTheNext)
{
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Show(*window, RowFilter::Untranslated);
    const QStringList untranslated = Column(*window, 0);
    ASSERT_GE(untranslated.size(), 3);
    bool dialogOpened = false;
    // The timer catches any modal F8 might open; with the pane on none is expected.
    QTimer::singleShot(100, window.get(), [&dialogOpened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            dialog->reject();
        }
    });
    PressShortcut(*window, QKeySequence(Qt::Key_F8));
    QTest::qWait(150);
    EXPECT_FALSE(dialogOpened); // the pane, not the dialog
    EXPECT_EQ(CurrentRow(*window), 0);
    // F8 puts focus in the translation box, so typing goes there.
    EXPECT_EQ(window->focusWidget(), Box(*window, EditorPane::kTranslationName));
    QTest::keyClicks(window->focusWidget(), "eins");
    CtrlEnter(*window);
    // After row 0 is saved, Ctrl+Enter moves to the next untranslated row.
    EXPECT_EQ(CurrentRow(*window), 1);
    EXPECT_EQ(window->focusWidget(), Box(*window, EditorPane::kTranslationName));
    // The last untranslated row is chosen directly, skipping row 1, which stays untranslated.
    SelectRow(*window, static_cast<int>(untranslated.size()) - 1);
    QTest::keyClicks(window->focusWidget(), "letzte");
    CtrlEnter(*window); // round to row 1, the one left untranslated
    EXPECT_EQ(CurrentRow(*window), 1);
}

// What was typed into a row and left unsaved is the row's draft for the
// session: shown again on coming back, never saved by leaving; Escape puts
// the row's own text back, selected, and forgets the draft.
TEST_F(PaneTranslator, KeepsTypedTextAsTheRowsDraftAndEscapeSelectsTheRowsTextAgain)
{
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Search(*window, "missing");
    QPlainTextEdit* box = Box(*window, EditorPane::kTranslationName);
    // The draft note is a label shown while the box holds a draft.
    auto* note = window->Pane()->findChild<QLabel*>(EditorPane::kDraftNoteName);
    ASSERT_NE(note, nullptr);
    SelectRow(*window, 1);
    QTest::keyClicks(box, "Zwei");
    SelectRow(*window, 2); // clicked or arrowed away
    // Another row shows its own text, and the note hides.
    EXPECT_EQ(box->toPlainText(), "Fertig");
    EXPECT_TRUE(note->isHidden());
    SelectRow(*window, 1);
    // Coming back shows the draft instead of the row's text, with the note.
    EXPECT_EQ(box->toPlainText(), "Zwei");
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(Context().catalogue.Revisions().empty()); // typed, not pending

    // Escape puts back the row's text, here the English since Second missing has no German, and
    // selects it.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->toPlainText(), "Second missing");
    EXPECT_EQ(box->textCursor().selectedText(), "Second missing"); // typing replaces it
    EXPECT_TRUE(note->isHidden());
    QTest::keyClicks(box, "Zweites");
    EXPECT_EQ(box->toPlainText(), "Zweites");
    // Escape drops the new typing too, so leaving and coming back finds no draft.
    QTest::keyClick(box, Qt::Key_Escape);
    SelectRow(*window, 2);
    SelectRow(*window, 1);
    EXPECT_EQ(box->toPlainText(), "Second missing"); // Escape left no draft

    QTest::keyClicks(box, "Zweites");
    // Ctrl+Enter saves and moves on; back on the row the saved text shows without a note.
    CtrlEnter(*window);
    SelectRow(*window, 1);
    EXPECT_EQ(box->toPlainText(), "Zweites");
    EXPECT_TRUE(note->isHidden()); // saved: no draft
    // a row whose saved text is selected again after Escape
    QTest::keyClicks(box, " dazu");
    // Escape after extra typing puts back the saved text and selects it.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->textCursor().selectedText(), "Zweites");
}

// Closing counts what the pane holds unaccepted, the row still shown
// included: Enter accepts the drafts as edits (one whose symbols differ stays
// a draft, and the window with it), No lets them go, Escape stays.
TEST_F(PaneTranslator, TheCloseQuestionCountsTheDraftsAndAcceptsThemOrLetsThemGo)
{
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Search(*window, "missing");
    QPlainTextEdit* box = Box(*window, EditorPane::kTranslationName);
    // Row 1 is left holding "Zweites" as a draft; row 2 gets " %s" after Fertig and stays current,
    // so it is typed but not yet counted.
    SelectRow(*window, 1);
    QTest::keyClicks(box, "Zweites");
    SelectRow(*window, 2);
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " %s"); // left in the box
    ASSERT_EQ(window->Session().DraftCount(), 1u);

    MessageBoxes::SetTestMode(false); // the real box; the fixture's guard puts the seam back
    bool asked = false;
    test_ui::WhenModalOpens<QMessageBox>(
        [&asked](QMessageBox* question) {
            asked = true;
            EXPECT_TRUE(question->text().startsWith("2 translations typed")) << question->text().toStdString();
            EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Yes));
            // Escape on the question cancels the close; the current row's typing now counts as a
            // draft as well, making two.
            QTest::keyClick(question, Qt::Key_Escape);
        },
        window.get());
    window->OnCommand(CLinguaDeskDlg::IDC_CANCEL);
    MessageBoxes::SetTestMode(true);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Session().DraftCount(), 2u);
    EXPECT_TRUE(Context().catalogue.Revisions().empty());

    MessageBoxes::ClearRecorded();
    // Yes accepts the drafts as edits; the Done missing text has a symbol the English lacks, so it
    // is refused with a message naming it, stays a draft and keeps the window open.
    MessageBoxes::SetNextAnswer(MessageAnswer::Yes);
    window->OnCommand(CLinguaDeskDlg::IDC_CANCEL);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Context().catalogue.Revisions().at("DE"), (LanguageRevisions{{"Second missing", "Zweites"}}));
    EXPECT_EQ(Column(*window, 1)[1], "Zweites");
    // Two records: the close question and the refusal naming Done missing.
    ASSERT_EQ(MessageBoxes::Recorded().size(), 2u);
    EXPECT_TRUE(MessageBoxes::Recorded()[1].text.contains("Done missing"))
        << MessageBoxes::Recorded()[1].text.toStdString();
    EXPECT_EQ(window->Session().DraftCount(), 1u);

    MessageBoxes::ClearRecorded();
    MessageBoxes::SetNextAnswer(MessageAnswer::No);  // the draft goes
    MessageBoxes::SetNextAnswer(MessageAnswer::Yes); // and the pending edit with the close question
    // No lets the remaining draft go, and the second answer closes despite the pending edit.
    window->OnCommand(CLinguaDeskDlg::IDC_CANCEL);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Session().DraftCount(), 0u);
    EXPECT_EQ(MessageBoxes::Recorded().size(), 2u);
}

TEST_F(PaneTranslator, CtrlEnterOnTheLastRowOfAnUnfilteredListStaysThere)
{
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Search(*window, "missing");
    const int last = window->ResultList()->rowCount() - 1;
    ASSERT_EQ(last, 2);
    SelectRow(*window, last);
    QPlainTextEdit* box = Box(*window, EditorPane::kTranslationName);
    box->setPlainText("Erledigt");
    CtrlEnter(*window);
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("Done missing"), "Erledigt");
    // Unfiltered, the last row has no next one, so the selection stays, a message says so, and the
    // box keeps the saved text.
    EXPECT_EQ(CurrentRow(*window), last);
    EXPECT_EQ(window->OptionsBar()->Message(), "That was the last row of the list.");
    EXPECT_EQ(box->toPlainText(), "Erledigt");
}

// "Open" is X in two strings of one file and Y in another file: an edit of
// the X row names Y before it replaces it, and the dialog does the same.
TEST_F(PaneTranslator, NamesTheDifferingTranslationsAnEditReplacesElsewhere)
{
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open();
    Search(*window, "Open");
    ASSERT_EQ(Column(*window, 1), (QStringList{"X", "Y"}));
    SelectRow(*window, 0);
    QPlainTextEdit* box = Box(*window, EditorPane::kTranslationName);
    // The pane names the differing translation in the other file before anything is saved.
    EXPECT_EQ(window->Pane()->AlsoReplaces(), "Also replaces: “Y” in app/plugins/extra/lang/extra.xml");
    box->setPlainText("Y"); // the same text replaces nothing that differs
    EXPECT_EQ(window->Pane()->AlsoReplaces(), "");
    box->setPlainText("Öffnen");
    EXPECT_EQ(window->Pane()->AlsoReplaces(), "Also replaces: “Y” in app/plugins/extra/lang/extra.xml");
    // From the Y row, the X strings in the main file are the ones that would change.
    SelectRow(*window, 1);
    EXPECT_EQ(window->Pane()->AlsoReplaces(), "Also replaces: “X” in app/lang/main.xml");

    window->OnCommand(CLinguaDeskDlg::ID_EDITOR_PANE); // the dialog
    QString shown;
    test_ui::WhenModalOpens<CEditDlg>(
        [&shown](CEditDlg* dialog) {
            Field(*dialog, CEditDlg::IDC_TRANSLATION)->setPlainText("Auf");
            // The dialog reports the same line for its own typed text.
            shown = dialog->AlsoReplaces();
            dialog->reject();
        },
        window.get());
    DoubleClickRow(*window, 0);
    EXPECT_EQ(shown, "Also replaces: “Y” in app/plugins/extra/lang/extra.xml");
}

// Every edit the window makes, whatever made it, is a batch on the session's
// one path: journaled, and told to the observers with its source.
TEST_F(PaneTranslator, EveryEditOfTheWindowTakesTheSessionsOnePath)
{
    using lingua::editor::session::EditOutcome;
    using lingua::editor::session::EditSource;
    // A scratch folder holds the journal's state.
    ScratchFolder state;
    lingua::editor::journal::CEditJournal journal;
    auto window = Open();
    // The journal is opened after the window exists and then attached to its session.
    ASSERT_EQ(journal.Open(Folder(), state.Root()), lingua::editor::journal::JournalState::Open);
    window->Session().SetJournal(&journal);
    std::vector<EditSource> sources;
    // The observer records the source of every outcome that changed something.
    EditObserverAdapter told(window->Session(), [&sources](const EditOutcome& outcome) {
        if (!outcome.done.empty())
            sources.push_back(outcome.source);
    });
    // Lists the journal's pending edits as English=new text, in journal order.
    const auto journaled = [&journal] {
        std::vector<std::string> texts;
        for (const auto& edit : journal.PendingEdits())
            texts.push_back(edit.english + "=" + edit.newText);
        return texts;
    };

    EditRow(*window, "OK", 0, "Taste");
    EXPECT_EQ(journaled(), (std::vector<std::string>{"OK button=Taste"}));
    window->OnCommand(CLinguaDeskDlg::ID_EDITOR_PANE);
    Search(*window, "missing");
    SelectRow(*window, 0);
    QTest::keyClicks(Box(*window, EditorPane::kTranslationName), "Erstes");
    CtrlEnter(*window);
    EXPECT_EQ(journaled(), (std::vector<std::string>{"OK button=Taste", "First missing=Erstes"}));
    // Undo removes the pane's edit from the journal.
    window->OnCommand(CLinguaDeskDlg::ID_UNDO_EDIT);
    EXPECT_EQ(journaled(), (std::vector<std::string>{"OK button=Taste"}));
    test_ui::WhenModalOpens<PendingEditsDlg>(
        [](PendingEditsDlg* view) {
            view->Table()->selectRow(0);
            // Reverting in the pending-edits dialog removes the remaining dialog edit.
            view->OnRevert();
            view->reject();
        },
        window.get());
    window->OnCommand(CLinguaDeskDlg::ID_PENDING_EDITS);
    EXPECT_TRUE(journaled().empty());
    Search(*window, "Done");
    // Debug marking of the "Done" results journals Fertig with "_DebugText" appended.
    window->OnCommand(CLinguaDeskDlg::ID_DEBUG_MARKING);
    EXPECT_EQ(journaled(), (std::vector<std::string>{"Done missing=Fertig_DebugText"}));

    // One source per step above, in order.
    EXPECT_EQ(sources, (std::vector<EditSource>{EditSource::Dialog, EditSource::Pane, EditSource::Undo,
                                                EditSource::Revert, EditSource::DebugMarking}));
    // The session is left without the address of the local journal.
    window->Session().SetJournal(nullptr);
}

TEST_F(PaneTranslator, IsMirroredWithARightToLeftUi)
{
    UserSettingsFile().setValue("view/editorPane", true);
    auto window = Open(desk_test::HebrewSystem());
    window->resize(900, 700);
    Search(*window, "Open");
    SelectRow(*window, 0);
    QApplication::processEvents();
    EXPECT_EQ(window->Pane()->layoutDirection(), Qt::RightToLeft);
    // the texts' column is at the right, the other languages at the left
    const auto left = [&window](const char* name) { return Box(*window, name)->mapTo(window.get(), QPoint()).x(); };
    // Mirrored, the translation box lies to the right of the other-languages box.
    EXPECT_GT(left(EditorPane::kTranslationName), left(EditorPane::kOtherLanguagesName));
}

} // namespace

TEST_F(Translator, TheWarningsFilterAndSignsCountSpellingConsistencyAndTermsAndFollowEdits)
{
    // A small spelling dictionary: an affix file and a list of seven words.
    Write("xx.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    Write("xx.dic", "7\nqualität\nschließen\nzumachen\nverzeichnis\nordner\ngut\nrichtig\n");
    // German spelling points at the affix file in the fixture folder.
    UserSettingsFile().setValue(QStringLiteral("spelling/DE"), QString::fromStdString(Folder() + "xx.aff"));
    // Glossary: the English term folder should be Ordner in German.
    Write("LinguaDesk-glossary.csv", "en,de\nfolder,Ordner\n");
    // Q1 and Q2 translate the same English differently, Q3 uses Verzeichnis instead of the
    // glossary's Ordner, Q4 holds a word missing from the dictionary, and Q5 has no finding.
    Write("more/quality.xml",
          "<Strings>"
          "<Q1><EN>Quality close</EN><DE>Qualität schließen</DE></Q1>"
          "<Q2><EN>Quality close</EN><DE>Qualität zumachen</DE></Q2>"
          "<Q3><EN>Quality folder</EN><DE>Qualität Verzeichnis</DE></Q3>"
          "<Q4><EN>Quality spelled</EN><DE>Qualität Fehlr</DE></Q4>"
          "<Q5><EN>Quality fine</EN><DE>Qualität gut</DE></Q5>"
          "</Strings>");
    auto window = Open();
    Search(*window, "Quality");
    ASSERT_EQ(Column(*window, 1), (QStringList{"Qualität schließen", "Qualität zumachen", "Qualität Verzeichnis",
                                               "Qualität Fehlr", "Qualität gut"}));
    QAbstractItemModel* rows = window->ResultList()->model();
    const auto description = [rows](int row) { return rows->index(row, 0).data(Qt::AccessibleDescriptionRole); };
    // Rows 0 to 3 each carry one kind of finding, and only the clean row lacks the icon.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(description(row).toString(), "Translated, with warnings") << row;
    EXPECT_EQ(description(4).toString(), "Translated");
    EXPECT_TRUE(rows->index(3, 1).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(rows->index(4, 1).data(Qt::DecorationRole).isValid());

    Show(*window, RowFilter::WithWarnings);
    EXPECT_EQ(Column(*window, 1),
              (QStringList{"Qualität schließen", "Qualität zumachen", "Qualität Verzeichnis", "Qualität Fehlr"}));

    // Statistics counts every language off the window's thread; German's
    // count follows the edits below.
    const auto germanFindings = [&window] {
        // -1 remains if the dialog never opened.
        int german = -1;
        test_ui::WhenModalOpens([&](QWidget* dialog) {
            auto* statistics = qobject_cast<lingua::editor::ui::StatisticsDlg*>(dialog);
            ASSERT_NE(statistics, nullptr);
            // Findings are counted off the window's thread, so the table is read only after
            // waiting for them.
            statistics->WaitForFindings();
            QTableWidget* table = statistics->Table();
            for (int row = 0; row < table->rowCount(); ++row) {
                bool number = false;
                const int findings = table->item(row, StatisticsDlg::FindingsColumn)->text().toInt(&number);
                EXPECT_TRUE(number) << row;
                // Row 1 is German, checked below against the language list.
                if (row == 1)
                    german = findings;
            }
            statistics->accept();
        });
        window->OnCommand(CLinguaDeskDlg::ID_STATISTICS);
        return german;
    };
    ASSERT_EQ(Context().languages[1].code, u"DE");
    const int before = germanFindings();

    // Edits: one text for both "Quality close", the misspelling mended.
    EditRow(*window, "Quality", 0, "Qualität schließen");
    // The first edit gives both "Quality close" strings one text; the warnings filter still holds,
    // so only Verzeichnis and Fehlr remain.
    Search(*window, "Quality");
    ASSERT_EQ(Column(*window, 1), (QStringList{"Qualität Verzeichnis", "Qualität Fehlr"}));
    // Row 1 is now Fehlr, and "richtig" is in the dictionary.
    EditRow(*window, "Quality", 1, "Qualität richtig");
    Search(*window, "Quality");
    EXPECT_EQ(Column(*window, 1), QStringList{"Qualität Verzeichnis"});
    EXPECT_EQ(germanFindings(), before - 3); // two of "Quality close", one misspelling

    // The agreed term switched off: nothing left to warn about.
    Command(*window, CLinguaDeskDlg::ID_CHECK_FIRST + static_cast<int>(CheckKind::GlossaryTerms))->trigger();
    EXPECT_TRUE(Column(*window, 1).isEmpty());
}
