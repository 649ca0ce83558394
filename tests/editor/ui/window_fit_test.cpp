// Every window of the demo installation as a translator meets it, on two
// screen sizes and in a left-to-right and a right-to-left UI language: no
// column reaches past its view, short columns and captions show whole, text
// columns get their share, and the main window shows its status line and
// enough rows beside the editor pane.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "editor/catalogue/LanguageSetup.h"
#include "editor/catalogue/LoadingWorker.h"
#include "editor/exchange/ExchangeImport.h"
#include "editor/journal/JournalReplay.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ImportPreviewDlg.h"
#include "editor/ui/PendingEditsDlg.h"
#include "editor/ui/QualityView.h"
#include "editor/ui/RecoveryDlg.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/StatisticsDlg.h"
#include "editor/ui/TranslationBox.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "editor/ui/WarningsPanel.h"
#include "platform/SystemLanguage.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ModalDialog.h"

namespace fs = std::filesystem;
using namespace lingua::editor;
using lingua::editor::ui::CLinguaDeskDlg;

namespace {

struct Screen {
    int width;
    int height;
};

// One run of a test: the screen the windows open on, the UI language passed to InitLanguages, the
// catalogue language written into the ini, and whether that UI is expected to be mirrored.
struct Case {
    Screen screen;
    std::uint16_t system; // the UI language
    const char* catalogueLanguage;
    bool rightToLeft;
};

// Two screen sizes for each of two UI languages; the left-to-right cases load the DE catalogue and
// the right-to-left ones load AR.
const Case kCases[] = {
    {{1400, 900}, lingua::platform::MakeLanguageId(0x09, 1), "DE", false},
    {{1024, 700}, lingua::platform::MakeLanguageId(0x09, 1), "DE", false},
    {{1400, 900}, lingua::platform::MakeLanguageId(0x01, 1), "AR", true},
    {{1024, 700}, lingua::platform::MakeLanguageId(0x01, 1), "AR", true},
};

std::string Describe(const Case& c, const char* window)
{
    // Builds the failure label, e.g. "main window at 1024x700 in English"; only rightToLeft
    // chooses the language word.
    return std::string(window) + " at " + std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
           (c.rightToLeft ? " in Arabic" : " in English");
}

// The size a window opens at on `screen`: its own, no larger than the free
// part of the screen (the frame's room taken off as the windows take it).
void OpenOn(QWidget& window, Screen screen)
{
    // On a 1024x700 screen the bound is 1008x660, so a window asking for 1100x760 opens at
    // 1008x660 and one asking for 800x600 keeps its size. The events are processed so layouts and
    // header sizes settle before anything is measured.
    window.resize(window.size().boundedTo(QSize(screen.width - 16, screen.height - 40)));
    window.show();
    QApplication::processEvents();
}

int ContentWidth(const QAbstractItemView& view, const QHeaderView& header, int column)
{
    // The larger of what the header caption needs and what the column's cells need.
    return std::max(header.sectionSizeHint(column), view.sizeHintForColumn(column));
}

// No column past the view; each column as wide as its contents or at least
// an even share of the view.
void ExpectColumnsInside(const QAbstractItemView& view, const QHeaderView& header, const std::string& where)
{
    const int viewport = view.viewport()->width();
    int columns = 0;
    // Counts only the visible columns, since hidden sections take no room in the view.
    for (int column = 0; column < header.count(); ++column)
        columns += header.isSectionHidden(column) ? 0 : 1;
    // This stops the test before viewport / columns below can divide by zero.
    ASSERT_GT(columns, 0) << where;
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        // A position relative to the viewport, so a column scrolled off to the left would fail the
        // first check.
        const int left = header.sectionViewportPosition(column);
        const int width = header.sectionSize(column);
        EXPECT_GE(left, 0) << where << ", column " << column;
        EXPECT_LE(left + width, viewport) << where << ", column " << column << " ends past the view";
        // A column may be narrower than its content only down to an even share. With a 900-pixel
        // viewport and three columns, a column whose content needs 120 must get 120, and one whose
        // content needs 500 must get at least 300.
        EXPECT_GE(width, std::min(ContentWidth(view, header, column), viewport / columns))
            << where << ", column " << column << " gets less than its share";
    }
}

// A label shows its whole text: on one line, or wrapped within its height.
void ExpectWhole(const QLabel& label, const std::string& where)
{
    // A wrapping label must fit the height its text takes at the label's current width. A
    // single-line label is checked for height here and for width below.
    const int needed = label.wordWrap() ? label.heightForWidth(label.width())
                                        : label.fontMetrics().boundingRect(label.text()).height();
    EXPECT_LE(needed, label.height()) << where << ": " << label.text().toStdString();
    if (!label.wordWrap()) {
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width())
            << where << ": " << label.text().toStdString();
    }
}

bool ReadsRightToLeft(const QString& text)
{
    // Qt decides the direction from the string's own characters, not from any widget's layout
    // direction.
    return text.isRightToLeft();
}

class WindowsFit : public ::testing::Test {
protected:
    // Each window may store the editor pane, the layout and the row filter as user settings.
    // Resetting them stops one test from opening the next test's windows in a different state.
    void TearDown() override
    {
        ui::UserSettings::SaveEditorPane(false);
        ui::UserSettings::SaveWindowLayout({}, {});
        ui::UserSettings::SaveRowFilter(catalogue::RowFilter::All, QStringLiteral("all"));
        m_context.reset();
    }

    // The demo installation with `c`'s catalogue language, loaded for its UI
    // language.
    catalogue::AppContext& Load(const Case& c)
    {
        // Each call gets a fresh folder and context, so the cases inside one test start from the
        // same demo installation.
        m_folder = std::make_unique<ScratchFolder>();
        const std::string folder = m_folder->Path();
        fs::copy(LINGUA_SOURCE_DIR "/demo", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string ini = ReadBytes(folder + "LinguaDesk.ini");
        // Every LANG=JA line in the copied ini is rewritten to the case's catalogue language
        // before anything reads the file.
        std::ofstream(folder + "LinguaDesk.ini", std::ios::binary)
            << std::regex_replace(ini, std::regex("LANG=JA"), std::string("LANG=") + c.catalogueLanguage);
        m_context = std::make_unique<catalogue::AppContext>();
        EXPECT_TRUE(catalogue::InitLanguages(*m_context, folder, c.system));
        catalogue::LoadCatalogue(*m_context, folder);
        // Checks that the case's UI language really produced the direction the case expects, since
        // every later check relies on it.
        EXPECT_EQ(m_context->uiRightToLeft, c.rightToLeft);
        return *m_context;
    }

    std::string Folder() const { return m_folder->Path(); }

    desk_test::DialogSeams m_seams;
    std::unique_ptr<ScratchFolder> m_folder;
    std::unique_ptr<catalogue::AppContext> m_context;
};

TEST_F(WindowsFit, TheMainWindowNamesItsLanguageShowsItsStatusAndRowsBesideThePane)
{
    for (const Case& c : kCases) {
        catalogue::AppContext& context = Load(c);
        ASSERT_NE(context.currentLanguage, nullptr);
        const QString language =
            ui::LanguageName(context.uiStringTable.get(), context.currentLanguage->code, context.currentLanguage->name);
        CLinguaDeskDlg window(context, Folder());
        OpenOn(window, c.screen);
        const std::string where = Describe(c, "main window");
        // The main window opens at no less than 1000x700, or at the whole free screen when that is
        // smaller; at 1024x700 this is 1008x660.
        EXPECT_GE(window.width(), std::min(1000, c.screen.width - 16)) << where;
        EXPECT_GE(window.height(), std::min(700, c.screen.height - 40)) << where;
        EXPECT_TRUE(window.windowTitle().endsWith(language)) << where;
        // The translation column's header carries the current language's name as it is written in
        // the UI language.
        EXPECT_TRUE(window.ResultList()->model()->headerData(1, Qt::Horizontal).toString().endsWith(language)) << where;

        // Searching for "e" fills the list with enough rows that the column widths are decided by
        // real content.
        window.findChild<QLineEdit*>(QString::number(CLinguaDeskDlg::IDC_SEARCH_TEXT))->setText(QStringLiteral("e"));
        window.OnCommand(CLinguaDeskDlg::IDC_SEARCH);
        QApplication::processEvents();
        ASSERT_GT(window.ResultList()->rowCount(), 10) << where;
        ExpectColumnsInside(*window.ResultList(), *window.ResultList()->horizontalHeader(), where);
        ExpectWhole(*test_ui::FindControl<QLabel>(window, CLinguaDeskDlg::IDC_STATUS), where + ", status line");

        window.OnCommand(CLinguaDeskDlg::ID_EDITOR_PANE);
        QApplication::processEvents();
        // Whole rows that fit beside the pane: viewport height divided by the default row height.
        // The 1400x900 screen needs at least 10 and the 1024x700 one at least 6.
        const int rows =
            window.ResultList()->viewport()->height() / window.ResultList()->verticalHeader()->defaultSectionSize();
        EXPECT_GE(rows, c.screen.height >= 900 ? 10 : 6) << where << ", with the editor pane";
        // Toggles the pane back off so the next case starts without it; TearDown also stores it as
        // off.
        window.OnCommand(CLinguaDeskDlg::ID_EDITOR_PANE);
    }
}

TEST_F(WindowsFit, StatisticsShowsEveryColumnWholeAndNamesTheLanguagesInTheUiLanguage)
{
    for (const Case& c : kCases) {
        catalogue::AppContext& context = Load(c);
        CLinguaDeskDlg window(context, Folder());
        OpenOn(window, c.screen);
        const std::string where = Describe(c, "Statistics");
        bool checked = false;
        // The callback runs when the dialog opens modally. accept() closes the dialog so that
        // OnCommand returns, and checked shows the callback actually ran.
        test_ui::WhenModalOpens<ui::StatisticsDlg>(
            [&](ui::StatisticsDlg* statistics) {
                OpenOn(*statistics, c.screen);
                QTableWidget* table = statistics->Table();
                ExpectColumnsInside(*table, *table->horizontalHeader(), where);
                // This is stricter than ExpectColumnsInside: every statistics column must get its
                // full content width, not just a share.
                for (int column = 0; column < table->columnCount(); ++column)
                    EXPECT_GE(table->horizontalHeader()->sectionSize(column),
                              ContentWidth(*table, *table->horizontalHeader(), column))
                        << where << ", column " << column << " is cut";
                // The bar in the first row must lie wholly inside the viewport, in mirrored
                // layouts too.
                const QRect bar = table->visualItemRect(table->item(0, ui::StatisticsDlg::BarColumn));
                EXPECT_TRUE(table->viewport()->rect().contains(bar)) << where;
                // Each language name must read in the UI language's direction, so it has been
                // translated into that language.
                for (int row = 0; row < table->rowCount(); ++row)
                    EXPECT_EQ(ReadsRightToLeft(table->item(row, ui::StatisticsDlg::LanguageColumn)->text()),
                              c.rightToLeft)
                        << where << ": " << table->item(row, ui::StatisticsDlg::LanguageColumn)->text().toStdString();
                checked = true;
                statistics->accept();
            },
            &window);
        window.OnCommand(CLinguaDeskDlg::ID_STATISTICS);
        EXPECT_TRUE(checked) << where;
    }
}

TEST_F(WindowsFit, ListsOfTextsShareTheirWidth)
{
    // Forty letters with no spaces cannot wrap, and the sentence is long enough to be cut in any
    // column.
    const std::string longText(40, 'x');
    const std::string longer = "The selected files could not be written because the folder is read-only or full.";
    for (const Case& c : kCases) {
        catalogue::AppContext& context = Load(c);
        CLinguaDeskDlg window(context, Folder());
        OpenOn(window, c.screen);

        // the quality review's findings: the demo has some in every language
        bool reviewed = false;
        test_ui::WhenModalOpens<ui::QualityView>(
            [&](ui::QualityView* view) {
                // Waits for the review to produce its findings; measuring earlier could see an
                // empty table.
                view->WaitForSweep();
                OpenOn(*view, c.screen);
                auto* table = view->findChild<QTableWidget*>(QStringLiteral("findings"));
                EXPECT_GT(table->rowCount(), 0);
                ExpectColumnsInside(*table, *table->horizontalHeader(), Describe(c, "Quality review"));
                reviewed = true;
                view->accept();
            },
            &window);
        window.OnCommand(CLinguaDeskDlg::ID_QUALITY_VIEW);
        EXPECT_TRUE(reviewed) << Describe(c, "Quality review");

        exchange::ImportPreview preview;
        // Two rows, one new and one changed, each with long texts, so the import table's columns
        // must share the width.
        for (auto status : {exchange::ImportStatus::New, exchange::ImportStatus::Changed})
            preview.items.push_back({status,
                                     12,
                                     "id",
                                     longer,
                                     longText,
                                     longer + " " + longer,
                                     false,
                                     {},
                                     {},
                                     {},
                                     exchange::ImportStatus::NotFound,
                                     false});
        ui::ImportPreviewDlg import(context.uiStringTable.get(), context.uiRightToLeft, preview, &window);
        OpenOn(import, c.screen);
        auto* items = import.findChild<QTableWidget*>(QString::number(ui::ImportPreviewDlg::IDC_ITEMS));
        ExpectColumnsInside(*items, *items->horizontalHeader(), Describe(c, "Import preview"));
        // the whole of a cut text in the row's details
        items->setCurrentCell(0, ui::ImportPreviewDlg::ImportedColumn);
        auto* details = import.findChild<QPlainTextEdit*>(QStringLiteral("rowDetails"));
        ASSERT_NE(details, nullptr);
        EXPECT_FALSE(details->accessibleName().isEmpty()); // a screen reader names it
        EXPECT_TRUE(details->toPlainText().contains(QString::fromStdString(longer + " " + longer)));

        // Applies the long sentence to the first entry whose English is over 20 characters, so the
        // pending-edits dialog has at least one row to lay out.
        for (const auto& entry : context.catalogue.Entries()) {
            if (std::string(entry->english).size() > 20) {
                context.catalogue.ApplyTranslation(std::string(entry->english), longer, {entry.get()});
                break;
            }
        }
        bool pendingSeen = false;
        test_ui::WhenModalOpens<ui::PendingEditsDlg>(
            [&](ui::PendingEditsDlg* pending) {
                OpenOn(*pending, c.screen);
                auto* edits = pending->findChild<QTableView*>(QString::number(ui::PendingEditsDlg::IDC_EDITS));
                EXPECT_GT(edits->model()->rowCount(), 0);
                ExpectColumnsInside(*edits, *edits->horizontalHeader(), Describe(c, "Pending edits"));
                pendingSeen = true;
                pending->accept();
            },
            &window);
        window.OnCommand(CLinguaDeskDlg::ID_PENDING_EDITS);
        EXPECT_TRUE(pendingSeen) << Describe(c, "Pending edits");

        // Two restorable edits, one per catalogue language, again with texts too long for their
        // columns.
        ui::RecoveryDlg recovery(context, {{"DE", longer, longer + " " + longer}, {"AR", "Open", longText}});
        OpenOn(recovery, c.screen);
        auto* restored = recovery.findChild<QTableView*>(QString::number(ui::RecoveryDlg::IDC_EDITS));
        ExpectColumnsInside(*restored, *restored->horizontalHeader(), Describe(c, "Restore"));
    }
}

TEST_F(WindowsFit, TheEditDialogShowsItsLabelsAndFiveWarningsWhole)
{
    for (const Case& c : kCases) {
        catalogue::AppContext& context = Load(c);
        const std::string where = Describe(c, "edit dialog");
        ui::CEditDlg edit(context, context.uiRightToLeft);
        // Format specifiers and markup in the English, with a translation that has stray spaces
        // and a differently formed placeholder, are meant to raise warnings. AddWarningsAndGoOnKey
        // then lists the kinds in kAllCheckKinds.
        edit.SetEnglishText(QStringLiteral("Save %s to <b>%d</b> files:"));
        edit.SetTranslation(QStringLiteral(" speichern %1 "));
        edit.AddWarningsAndGoOnKey(catalogue::kAllCheckKinds);
        edit.show();
        QApplication::processEvents();
        auto* list = edit.findChild<QListWidget*>(QLatin1String(ui::WarningsPanel::kListName));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 4) << where;
        // Up to five warnings must each end inside the list's viewport, so none is cut off at the
        // bottom.
        for (int row = 0; row < std::min(5, list->count()); ++row) {
            const QRect line = list->visualItemRect(list->item(row));
            EXPECT_LE(line.bottom(), list->viewport()->rect().bottom()) << where << ", warning " << row << " is cut";
        }
        for (const char* name : {"englishLabel", "translationLabel"}) {
            auto* label = edit.findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(label, nullptr) << where;
            // Each label must be the buddy of a text box, so its mnemonic moves focus there, and
            // it must show whole.
            EXPECT_NE(qobject_cast<QPlainTextEdit*>(label->buddy()), nullptr) << where << ", " << name;
            ExpectWhole(*label, where + ", " + name);
        }
        edit.reject();
    }
}

// A translation reads in its own direction in the box, from its own side:
// Arabic right to left from the right edge in a left-to-right window, English
// left to right from the left edge in a mirrored one.
TEST_F(WindowsFit, TheTranslationBoxLaysEachTextOutInItsOwnDirection)
{
    struct Direction {
        Qt::LayoutDirection window;
        QString text;
        Qt::LayoutDirection reading;
    };
    // Window direction, text and the direction the text itself should read in, covering both
    // directions in both kinds of window.
    const Direction directions[] = {
        {Qt::LeftToRight, QStringLiteral("\u062D\u0641\u0638 %s"), Qt::RightToLeft},
        {Qt::LeftToRight, QStringLiteral("%d \u0645\u0644\u0641\u0627\u062A"), Qt::RightToLeft},
        {Qt::LeftToRight, QStringLiteral("Save %s"), Qt::LeftToRight},
        {Qt::RightToLeft, QStringLiteral("Save &As..."), Qt::LeftToRight},
        {Qt::RightToLeft, QStringLiteral("\u062D\u0641\u0638 %s"), Qt::RightToLeft},
    };
    for (const Direction& d : directions) {
        QWidget window;
        window.setLayoutDirection(d.window);
        QPlainTextEdit* box = ui::MakeTextBox(&window, false, true);
        box->resize(400, 120);
        box->setPlainText(d.text);
        window.show();
        QApplication::processEvents();
        const auto expectRead = [&](const QString& text, Qt::LayoutDirection reading) {
            box->setPlainText(text);
            QApplication::processEvents();
            const QTextLayout* layout = box->document()->firstBlock().layout();
            EXPECT_EQ(layout->textOption().textDirection(), reading) << text.toStdString();
            const QRectF drawn = layout->lineAt(0).naturalTextRect();
            // The free room is the viewport width minus the drawn width, and text starting beyond
            // half of it counts as right-aligned. With a 390-pixel viewport and a 100-pixel line
            // the room is 290: a right-aligned line starts near 290, above 145, and a left-aligned
            // one near 0.
            const double room = box->viewport()->width() - drawn.width();
            EXPECT_EQ(drawn.left() > room / 2, reading == Qt::RightToLeft)
                << text.toStdString() << " starts at " << drawn.left();
        };
        expectRead(d.text, d.reading);
        // and again after the user typed a text of the other direction
        expectRead(d.reading == Qt::RightToLeft ? QStringLiteral("Save") : QStringLiteral("\u062D\u0641\u0638"),
                   d.reading == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        box->setLineWrapMode(QPlainTextEdit::NoWrap); // as in the edit dialog
        // Checked a third time without wrapping, since line wrapping can change how a line is
        // aligned.
        expectRead(d.text, d.reading);
    }
}

} // namespace
