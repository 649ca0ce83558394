// The main window driven as a user drives it, on the offscreen platform.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ResultCellDelegate.h"
#include "editor/ui/ResultList.h"
#include "tests/editor/ui/DeskFixture.h"
#include "tests/support/ui/ModalDialog.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

using desk_test::MainWindowFixture;
using Arrow = CLinguaDeskDlg::Arrow;

namespace {

class MainWindow : public MainWindowFixture {
protected:
    // Text of the result count label, for example "Count: 1".
    static QString Count(const CLinguaDeskDlg& window)
    {
        return test_ui::FindControl<QLabel>(window, CLinguaDeskDlg::IDC_COUNT)->text();
    }

    // Clicks 5 pixels inside the left edge of the column's section, halfway down, in the header
    // viewport's coordinates, which is where a user's click lands.
    static void ClickHeader(CLinguaDeskDlg& window, int column)
    {
        QHeaderView* header = window.ResultList()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Which way the arrow painted in a header section points: +1 up, -1
    // down, 0 when no arrow was painted. `before` is the header as painted
    // without an arrow; the arrow is what changed strongly since then.
    static int PaintedArrow(const QImage& before, QHeaderView* header, int column)
    {
        // The header is grabbed again in the same RGB32 format as `before`, so their pixels can be
        // compared one by one.
        const QImage after = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int left = header->sectionViewportPosition(column);
        const int right = left + header->sectionSize(column);
        int top = -1, bottom = -1;
        // widths[y] counts the pixels of row y inside the section whose grey level changed by more
        // than 60.
        std::vector<int> widths(after.height(), 0);
        for (int y = 0; y < after.height(); ++y) {
            // The section may start left of the viewport or end past the image, so x is clipped to
            // both.
            for (int x = std::max(left, 0); x < std::min(right, after.width()); ++x) {
                if (std::abs(qGray(after.pixel(x, y)) - qGray(before.pixel(x, y))) > 60)
                    ++widths[y];
            }
            if (widths[y] > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        // No changed pixel, or changes on a single row only, gives no shape to read a direction
        // from.
        if (top < 0 || bottom == top)
            return 0;
        // an upward arrow is narrow at its top and wide at its bottom
        return widths[top] < widths[bottom] ? 1 : widths[top] > widths[bottom] ? -1 : 0;
    }
};

} // namespace

// "OK" finds one row; the count label shows "Count: 1", yet the label is expected not to be
// visible.
TEST_F(MainWindow, SearchIsCaseSensitiveCountsRowsAndIgnoresAnEmptyText)
{
    auto window = Open();
    Search(*window, "OK");
    EXPECT_EQ(Column(*window, 0), QStringList{"OK button"});
    EXPECT_EQ(Count(*window), "Count: 1");
    EXPECT_FALSE(test_ui::FindControl<QLabel>(*window, CLinguaDeskDlg::IDC_COUNT)->isVisible());

    Search(*window, "ok");
    EXPECT_TRUE(Column(*window, 0).isEmpty());
    EXPECT_EQ(Count(*window), "Count: 0");

    Search(*window, "Open");
    // An empty search leaves the previous "Open" result in place: two rows standing for three
    // result set entries, because two strings with the same texts share one row.
    Search(*window, "");
    EXPECT_EQ(Column(*window, 0).size(), 2);
    EXPECT_EQ(window->ResultSet().size(), 3u);
    EXPECT_EQ(Count(*window), "Count: 2");
}

TEST_F(MainWindow, OneEnglishTextWithTwoTranslationsGivesTwoRowsAndOneAfterAnEdit)
{
    auto window = Open();
    Search(*window, "Open");
    // One English text with two translations, X and Y, gives one row per translation.
    EXPECT_EQ(Column(*window, 1), (QStringList{"X", "Y"}));

    // AnswerEdit queues "Z" as the edit dialog's answer before the double-click opens it.
    AnswerEdit("Z");
    DoubleClickRow(*window, 1);
    // After the edit every entry has the same English and translation, so the two rows merge into
    // one.
    EXPECT_EQ(Column(*window, 0), QStringList{"Open"});
    EXPECT_EQ(Column(*window, 1), QStringList{"Z"});
    // every entry of the result set changed, and the edit was recorded once
    ASSERT_EQ(window->ResultSet().size(), 3u);
    for (const TextEntry* entry : window->ResultSet())
        EXPECT_EQ(entry->translation, "Z");
    // The edit is recorded once, keyed by language and then by the English text.
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("Open"), "Z");
}

TEST_F(MainWindow, RowsNameTheFilesOfTheirStringsAndAnEditedRowThoseOfTheRowsItTookIn)
{
    auto window = Open();
    // Maps a row's file indices to the catalogue's file names.
    const auto files = [&](int row) {
        QStringList names;
        for (std::size_t file : RowFiles(window->ResultList()->Rows().at(static_cast<std::size_t>(row))))
            names << QString::fromStdString(Context().catalogue.FileName(file));
        return names;
    };
    Search(*window, "Open");
    ASSERT_EQ(Column(*window, 1), (QStringList{"X", "Y"}));
    // Row 0 stands for two strings of main.xml, yet names that file only once.
    EXPECT_EQ(files(0), QStringList{"app/lang/main.xml"}); // two strings of one file
    EXPECT_EQ(files(1), QStringList{"app/plugins/extra/lang/extra.xml"});

    AnswerEdit("Z");
    DoubleClickRow(*window, 1);
    ASSERT_EQ(window->ResultList()->rowCount(), 1);
    // The merged row names the files of both rows it took in.
    EXPECT_EQ(files(0), (QStringList{"app/lang/main.xml", "app/plugins/extra/lang/extra.xml"}));
}

TEST_F(MainWindow, SortAfterAnEditSortsTheNewTextAndNotTheRemovedRows)
{
    // Four strings; B and C share the English "qq two" with different translations.
    Write("more/sort.xml",
          "<Strings><A><EN>qq one</EN><DE>qq c</DE></A><B><EN>qq two</EN><DE>qq a</DE></B>"
          "<C><EN>qq two</EN><DE>qq b</DE></C><D><EN>qq three</EN><DE>qq d</DE></D></Strings>");
    auto window = Open();
    Search(*window, "qq");
    ASSERT_EQ(Column(*window, 1), (QStringList{"qq c", "qq a", "qq b", "qq d"}));
    AnswerEdit("qq z");
    // Editing row 1 ("qq a") also rewrites C, whose English is the same, so row "qq b" is removed
    // and three rows remain.
    DoubleClickRow(*window, 1);
    ASSERT_EQ(Column(*window, 1), (QStringList{"qq c", "qq z", "qq d"}));

    // Ascending on the translation column: "qq c", "qq d", "qq z"; the removed "qq b" must not
    // return.
    ClickHeader(*window, 1);
    EXPECT_EQ(Column(*window, 0), (QStringList{"qq one", "qq three", "qq two"}));
    EXPECT_EQ(Column(*window, 1), (QStringList{"qq c", "qq d", "qq z"}));
    // Ascending on English puts "qq one", "qq three", "qq two"; the second click on that column
    // below reverses it, so the translations read z, d, c.
    ClickHeader(*window, 0);
    EXPECT_EQ(Column(*window, 0), (QStringList{"qq one", "qq three", "qq two"}));
    ClickHeader(*window, 0);
    EXPECT_EQ(Column(*window, 1), (QStringList{"qq z", "qq d", "qq c"}));
}

// The row knows its entry: an English text that is no valid UTF-8 shows
// with replacement characters, yet the edit goes out under its own bytes.
TEST_F(MainWindow, AnEditKeysTheEnglishTextAsTheFileHoldsIt)
{
    // \xE9 is a single byte that is not valid UTF-8, so the English text cannot be shown
    // unchanged.
    Write("more/latin.xml", "<Strings><A><EN>qq caf\xE9</EN><DE>qq alt</DE></A></Strings>");
    auto window = Open();
    Search(*window, "qq");
    ASSERT_EQ(Column(*window, 1), QStringList{"qq alt"});
    AnswerEdit("qq neu");
    DoubleClickRow(*window, 0);
    // The revision is keyed by the file's raw bytes, not by the displayed text with replacement
    // characters.
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").count("qq caf\xE9"), 1u);
    ASSERT_EQ(window->ResultSet().size(), 1u);
    EXPECT_EQ(window->ResultSet()[0]->translation, "qq neu");
}

TEST_F(MainWindow, AnEditRemovesScatteredRepeatsAndTheEditedRowStaysSelected)
{
    // Four strings share "qq same" (A, C, D, F), spread between "qq other" and "qq last".
    Write("more/repeats.xml",
          "<Strings><A><EN>qq same</EN><DE>qq a</DE></A><B><EN>qq other</EN><DE>qq o</DE></B>"
          "<C><EN>qq same</EN><DE>qq b</DE></C><D><EN>qq same</EN><DE>qq c</DE></D>"
          "<E><EN>qq last</EN><DE>qq l</DE></E><F><EN>qq same</EN><DE>qq d</DE></F></Strings>");
    auto window = Open();
    Search(*window, "qq");
    ASSERT_EQ(Column(*window, 1), (QStringList{"qq a", "qq o", "qq b", "qq c", "qq l", "qq d"}));
    AnswerEdit("qq new");
    // Row 3 is "qq c"; after the edit the merged row keeps that row's place after "qq other" while
    // the other three repeats are removed.
    DoubleClickRow(*window, 3);

    EXPECT_EQ(Column(*window, 0), (QStringList{"qq other", "qq same", "qq last"}));
    EXPECT_EQ(Column(*window, 1), (QStringList{"qq o", "qq new", "qq l"}));
    lingua::editor::ui::ResultList* list = window->ResultList();
    // The header, the current row, the selection and the cell rectangles all follow the shrink to
    // three rows: row 3 no longer has a valid cell.
    EXPECT_EQ(list->verticalHeader()->count(), 3);
    EXPECT_EQ(list->currentIndex().row(), 1);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows().front().row(), 1);
    EXPECT_TRUE(list->CellRect(2, 1).isValid());
    EXPECT_FALSE(list->CellRect(3, 1).isValid());
}

TEST_F(MainWindow, EmptyTranslationShowsEnglishAndStartsTheEditWithIt)
{
    auto window = Open();
    Search(*window, "Untranslated");
    // A string with no translation shows its English text in the translation column.
    EXPECT_EQ(Column(*window, 1), QStringList{"Untranslated words"});
    QString english, translation;
    // The empty answer cancels the edit, while english and translation receive what the dialog was
    // opened with.
    AnswerEdit(QString(), &english, &translation);
    DoubleClickRow(*window, 0);
    EXPECT_EQ(english, "Untranslated words");
    EXPECT_EQ(translation, "Untranslated words");
    // cancelled: nothing recorded
    EXPECT_TRUE(Context().catalogue.Revisions().empty());
}

TEST_F(MainWindow, HeaderClicksSortBothWaysAndMoveTheArrow)
{
    auto window = Open();
    Search(*window, "zz");
    // The first click on a column sorts ascending and shows an upward arrow.
    ClickHeader(*window, 1);
    EXPECT_EQ(window->HeaderArrow(1), Arrow::Up);
    // B before Ä (0xC4) before ä (0xE4): only a to z are upper-cased
    EXPECT_EQ(Column(*window, 1), (QStringList{"zz Birne", "zz Äpfel", "zz äpfel"}));

    // A second click on the same column reverses the order and the arrow.
    ClickHeader(*window, 1);
    EXPECT_EQ(window->HeaderArrow(1), Arrow::Down);
    EXPECT_EQ(Column(*window, 1), (QStringList{"zz äpfel", "zz Äpfel", "zz Birne"}));

    // Moving to another column clears the first column's arrow and starts ascending again.
    ClickHeader(*window, 0);
    EXPECT_EQ(window->HeaderArrow(1), Arrow::None);
    EXPECT_EQ(window->HeaderArrow(0), Arrow::Up);
    EXPECT_EQ(window->SortColumn(), 0);
    EXPECT_TRUE(window->SortAscending());
    // "apple" before "Banana", which a plain comparison would reverse
    EXPECT_EQ(Column(*window, 0), (QStringList{"zz apple", "zz Banana", "zz cherry"}));

    // a new search keeps the arrow but shows catalogue order
    ClickHeader(*window, 0);
    Search(*window, "zz");
    EXPECT_EQ(window->HeaderArrow(0), Arrow::Down);
    EXPECT_EQ(Column(*window, 0), (QStringList{"zz apple", "zz Banana", "zz cherry"}));
}

TEST_F(MainWindow, AscendingSortPaintsAnUpwardArrowAndDescendingADownwardOne)
{
    auto window = Open();
    Search(*window, "zz");
    QHeaderView* header = window->ResultList()->horizontalHeader();
    // The header painted before any sort, with no arrow, is the reference for PaintedArrow.
    const QImage plain = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ClickHeader(*window, 1);
    ASSERT_TRUE(window->SortAscending());
    // An ascending sort must paint an arrow that is narrow at its top.
    EXPECT_EQ(PaintedArrow(plain, header, 1), 1);
    ClickHeader(*window, 1);
    ASSERT_FALSE(window->SortAscending());
    EXPECT_EQ(PaintedArrow(plain, header, 1), -1);
}

TEST_F(MainWindow, VersionFilterAppliesFromTheNextSearch)
{
    auto window = Open();
    // "O" matches three rows across both versions.
    Search(*window, "O");
    EXPECT_EQ(Column(*window, 0), (QStringList{"Open", "OK button", "Open"}));

    // Choosing V2 sets the version position to 2 but leaves the current rows unchanged until the
    // next search.
    Command(*window, CLinguaDeskDlg::ID_VERSION_FIRST + 1)->trigger(); // V2
    EXPECT_EQ(window->VersionPosition(), 2);
    EXPECT_EQ(Column(*window, 0).size(), 3);
    Search(*window, "O");
    EXPECT_EQ(Column(*window, 0), QStringList{"OK button"});

    Command(*window, CLinguaDeskDlg::ID_VERSION_FIRST)->trigger(); // V1
    Search(*window, "O");
    EXPECT_EQ(Column(*window, 0), (QStringList{"Open", "Open"}));
    // Only one version command is checked at a time.
    EXPECT_FALSE(Command(*window, CLinguaDeskDlg::ID_VERSION_FIRST + 1)->isChecked());
    EXPECT_TRUE(Command(*window, CLinguaDeskDlg::ID_VERSION_FIRST)->isChecked());

    // ID_VERSION_ALL lifts the filter, so the next search finds all three rows again.
    Command(*window, CLinguaDeskDlg::ID_VERSION_ALL)->trigger();
    Search(*window, "O");
    EXPECT_EQ(Column(*window, 0).size(), 3);
}

TEST_F(MainWindow, MenusAreLocalisedAndVersionMenuIsLeftOutWithoutLists)
{
    auto window = Open();
    const QList<QAction*> bar = window->MenuBar()->actions();
    // Language, Tools and Version, in that order; the Version menu exists only while the fixture
    // has version lists.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "Language");
    EXPECT_EQ(bar[1]->text(), "Tools");
    EXPECT_EQ(bar[2]->text(), "Version");
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_EXPORT_FILE)->text(), "Export to file...");
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_EXPORT_TEXT)->text(), "Export to txt...");
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_REPORT)->text(), "Report...");
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_REVISION_NOTE)->text(), "Revision Note");
    // the list is sorted by name; the current language (DE) is marked
    EXPECT_EQ(Command(*window, CLinguaDeskDlg::ID_LANGUAGE_FIRST)->text(), "English");
    EXPECT_TRUE(Command(*window, CLinguaDeskDlg::ID_LANGUAGE_FIRST + 1)->isChecked());
    EXPECT_FALSE(Command(*window, CLinguaDeskDlg::ID_LANGUAGE_FIRST)->isChecked());
    // choosing the current language again changes nothing
    Command(*window, CLinguaDeskDlg::ID_LANGUAGE_FIRST + 1)->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Command(*window, CLinguaDeskDlg::ID_LANGUAGE_FIRST + 1)->isChecked());
    EXPECT_EQ(test_ui::FindControl<QPushButton>(*window, CLinguaDeskDlg::IDC_SEARCH)->text(), "Search");
    // The translation column's header names the current language.
    EXPECT_EQ(window->ResultList()->HeaderText(1), QStringLiteral("Translation \u2014 German")); // its language

    // a handed-over position past the last version marks and selects nothing
    CLinguaDeskDlg pastTheEnd(Context(), Folder(), 7);
    EXPECT_EQ(pastTheEnd.Versions().Selected(), nullptr);
    // Walks every version id from ID_VERSION_ALL to ID_VERSION_FIRST + 1, which takes the ids as
    // contiguous.
    for (int id = CLinguaDeskDlg::ID_VERSION_ALL; id <= CLinguaDeskDlg::ID_VERSION_FIRST + 1; ++id)
        EXPECT_FALSE(Command(pastTheEnd, id)->isChecked());

    // Without version lists, a new window builds only two menus.
    Remove("Version");
    CLinguaDeskDlg second(Context(), Folder());
    EXPECT_EQ(second.MenuBar()->actions().size(), 2);
}

TEST_F(MainWindow, LanguageItemsStopBelowTheToolsCommands)
{
    // Writes count languages, two more than the language id range holds, for example
    // "Name1=L00001" and "Lang1=X1,7,0,0".
    std::string settings = "[Lang]\n";
    const int count = CLinguaDeskDlg::ID_LANGUAGE_LAST - CLinguaDeskDlg::ID_LANGUAGE_FIRST + 3;
    for (int n = 1; n <= count; ++n) {
        char line[80];
        std::snprintf(line, sizeof line, "Name%d=L%05d\nLang%d=X%d,7,0,0\n", n, n, n, n);
        settings += line;
    }
    Write("LinguaDesk.ini", settings);
    auto window = Open();
    ASSERT_EQ(Context().languages.size(), static_cast<size_t>(count));
    // count - 2 equals ID_LANGUAGE_LAST - ID_LANGUAGE_FIRST + 1, so the menu holds one item per id
    // in the range and drops the languages past it.
    EXPECT_EQ(window->findChild<QMenu*>("languageMenu")->actions().size(), count - 2);
    // the export command alone carries its id, and it still exports
    const auto exportCommands =
        window->findChildren<QAction*>(QStringLiteral("command%1").arg(CLinguaDeskDlg::ID_EXPORT_FILE));
    ASSERT_EQ(exportCommands.size(), 1);
    EXPECT_EQ(exportCommands[0]->text(), "Export to file...");
}

TEST_F(MainWindow, EscapeDoesNotCloseAndCancelDoes)
{
    auto window = Open();
    // Escape, on the window or in the search text, must not close it.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(test_ui::FindControl<QLineEdit>(*window, CLinguaDeskDlg::IDC_SEARCH_TEXT), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    test_ui::FindControl<QPushButton>(*window, CLinguaDeskDlg::IDC_CANCEL)->click();
    EXPECT_FALSE(window->isVisible());
    // Cancel hides the window with a Rejected result.
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(MainWindow, DebugMarkingAppendsToEveryRowAndRecordsIt)
{
    auto window = Open();
    Search(*window, "zz");
    // Debug marking appends "_DebugText" to every row and records one revision per English text,
    // three here.
    window->OnCommand(CLinguaDeskDlg::ID_DEBUG_MARKING);
    EXPECT_EQ(Column(*window, 1), (QStringList{"zz Birne_DebugText", "zz Äpfel_DebugText", "zz äpfel_DebugText"}));
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").size(), 3u);
    EXPECT_EQ(Context().catalogue.Revisions().at("DE").at("zz apple"), "zz Birne_DebugText");
}

TEST_F(MainWindow, RightToLeftUiLanguageMirrorsTheWindow)
{
    // A Hebrew system UI language mirrors the window and its result list.
    auto mirrored = Open(desk_test::HebrewSystem());
    EXPECT_EQ(mirrored->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(mirrored->ResultList()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(test_ui::FindControl<QPushButton>(*mirrored, CLinguaDeskDlg::IDC_SEARCH)->text(), "חיפוש");
    // The result list uses ResultCellDelegate for its cells.
    EXPECT_NE(qobject_cast<lingua::editor::ui::ResultCellDelegate*>(mirrored->ResultList()->itemDelegate()), nullptr);
}

TEST(ResultCells, TextsReadInTheDirectionOfTheirFirstStrongLetterOnTheWindowsSide)
{
    // window is the option's direction going in; reading and visualSide are the direction and the
    // screen side expected afterwards.
    struct Case {
        Qt::LayoutDirection window;
        QString text;
        Qt::LayoutDirection reading;
        Qt::Alignment visualSide;
    };
    // "%d " has no strong letter, so the first Arabic letter makes the text right-to-left.
    const QString arabicWithSymbol = QStringLiteral("%d \u0645\u0644\u0641\u0627\u062A");
    const Case cases[] = {
        {Qt::RightToLeft, QStringLiteral("%d notes selected"), Qt::LeftToRight, Qt::AlignRight},
        {Qt::RightToLeft, QStringLiteral("%d \u4EF6"), Qt::LeftToRight, Qt::AlignRight},
        {Qt::RightToLeft, QStringLiteral("%d"), Qt::LeftToRight, Qt::AlignRight},
        {Qt::RightToLeft, arabicWithSymbol, Qt::RightToLeft, Qt::AlignRight},
        {Qt::RightToLeft, QStringLiteral("\u05E9\u05DE\u05D5\u05E8"), Qt::RightToLeft, Qt::AlignRight},
        {Qt::LeftToRight, arabicWithSymbol, Qt::RightToLeft, Qt::AlignLeft},
        {Qt::LeftToRight, QStringLiteral("Open"), Qt::LeftToRight, Qt::AlignLeft},
        // the first letter with a direction decides, not any letter
        {Qt::RightToLeft, QStringLiteral("Save &As... \u062D\u0641\u0638"), Qt::LeftToRight, Qt::AlignRight},
        {Qt::LeftToRight, QStringLiteral("... \u062D\u0641\u0638 OK"), Qt::RightToLeft, Qt::AlignLeft},
        {Qt::RightToLeft, QStringLiteral("..."), Qt::RightToLeft, Qt::AlignRight},
        {Qt::LeftToRight, QStringLiteral("..."), Qt::LeftToRight, Qt::AlignLeft},
    };
    // Every option starts aligned left and vertically centred, so a case with an expected
    // AlignRight proves that the alignment was flipped: in a right-to-left window a left-to-right
    // text stays on the right.
    for (const Case& c : cases) {
        QStyleOptionViewItem option;
        option.direction = c.window;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.text = c.text;
        lingua::editor::ui::ResultCellDelegate::ReadTextsInTheirOwnDirection(option);
        EXPECT_EQ(option.direction, c.reading) << c.text.toStdString();
        // The screen side is read from the new direction and alignment together, as the style
        // would lay them out.
        EXPECT_EQ(QStyle::visualAlignment(option.direction, option.displayAlignment) & (Qt::AlignLeft | Qt::AlignRight),
                  c.visualSide)
            << c.text.toStdString();
        // Changing the direction or side must keep the vertical centring.
        EXPECT_TRUE(option.displayAlignment & Qt::AlignVCenter);
    }
}

TEST_F(MainWindow, LeftToRightUiLanguageWhateverTheCatalogueLanguage)
{
    // The catalogue language HE is right-to-left (its last field is 1), while the UI language set
    // up by the fixture stays left-to-right.
    Write("LinguaDesk.ini",
          "[Lang]\nName1=English\nLang1=EN,9,0,0\nName2=Hebrew\nLang2=HE,13,0,1\n"
          "[CONFIG]\nLANG=HE\n");
    auto window = Open();
    ASSERT_NE(Context().currentLanguage, nullptr);
    EXPECT_TRUE(Context().currentLanguage->rightToLeft);
    // The window follows the UI language, not the catalogue language.
    EXPECT_EQ(window->layoutDirection(), Qt::LeftToRight);
}

TEST_F(MainWindow, ResizingKeepsTheMinimumAndGrowsListAndSearchText)
{
    auto window = Open();
    EXPECT_FALSE(window->windowIcon().isNull());
    // A resize below the minimum is clamped to kMinimumWidth by kMinimumHeight.
    window->resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(CLinguaDeskDlg::kMinimumWidth, CLinguaDeskDlg::kMinimumHeight));

    auto* edit = test_ui::FindControl<QLineEdit>(*window, CLinguaDeskDlg::IDC_SEARCH_TEXT);
    auto* search = test_ui::FindControl<QPushButton>(*window, CLinguaDeskDlg::IDC_SEARCH);
    auto* save = test_ui::FindControl<QPushButton>(*window, CLinguaDeskDlg::IDC_SAVE);
    const QRect list0 = window->ResultList()->geometry();
    const QRect edit0 = edit->geometry();
    const QRect search0 = search->geometry();
    const QRect save0 = save->geometry();
    // Growing by 200 by 100: the list grows both ways, the search text only wider, the Search
    // button moves right and Save moves right and down.
    window->resize(window->width() + 200, window->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(window->ResultList()->width(), list0.width() + 200);
    EXPECT_EQ(window->ResultList()->height(), list0.height() + 100);
    EXPECT_EQ(edit->geometry().width(), edit0.width() + 200);
    EXPECT_EQ(edit->geometry().height(), edit0.height());
    EXPECT_EQ(search->geometry().topLeft(), search0.topLeft() + QPoint(200, 0));
    EXPECT_EQ(save->geometry().topLeft(), save0.topLeft() + QPoint(200, 100));
}
