// The keyboard reaches what the mouse reaches: Ctrl+F the search text from
// anywhere in the main window, and the sent edits history's lists and
// buttons without a click.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTest>

#include "editor/ui/EditorPane.h"
#include "editor/ui/HistoryDlg.h"
#include "editor/ui/SearchOptionsBar.h"
#include "tests/editor/ui/DemoDesk.h"
#include "tests/editor/ui/MainWindowDriver.h"

using namespace desk_test;
using lingua::editor::ui::CLinguaDeskDlg;
using lingua::editor::ui::EditorPane;
using lingua::editor::ui::HistoryDlg;

namespace {

// The window's shortcut for `keys`, as Qt dispatches the key to it (an
// offscreen window is not reliably active, so the signal stands in).
bool PressShortcut(QWidget& window, const QKeySequence& keys)
{
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->keys().contains(keys) && shortcut->isEnabled()) {
            emit shortcut->activated();
            return true;
        }
    }
    return false;
}

TEST(Keyboard, CtrlFPutsTheCursorIntoTheSearchTextFromAnywhereInTheWindow)
{
    DemoDesk desk(DemoUiLanguages()[0].systemLanguage);
    ASSERT_TRUE(desk.Loaded());
    CLinguaDeskDlg& window = desk.Window();
    desk.ShowPane(true);
    MainWindowDriver::Search(window, QStringLiteral("Open"));
    window.ResultList()->setCurrentIndex(window.ResultList()->model()->index(0, 0));
    auto* search = test_ui::FindControl<QLineEdit>(window, CLinguaDeskDlg::IDC_SEARCH_TEXT);
    QWidget* const starts[] = {
        window.ResultList(),
        window.Pane()->findChild<QPlainTextEdit*>(QLatin1String(EditorPane::kTranslationName)),
        test_ui::FindControl<QComboBox>(window, lingua::editor::ui::SearchOptionsBar::IDC_SHOW),
    };
    for (QWidget* start : starts) {
        ASSERT_NE(start, nullptr);
        start->setFocus();
        ASSERT_EQ(window.focusWidget(), start);
        search->deselect();
        ASSERT_TRUE(PressShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_F)));
        EXPECT_EQ(window.focusWidget(), search) << start->objectName().toStdString();
        EXPECT_EQ(search->selectedText(), "Open"); // typing starts a new search
    }
    desk.ShowPane(false);
}

TEST(Keyboard, SentEditsHistoryIsUsedWithoutTheMouse)
{
    DemoDesk desk(DemoUiLanguages()[0].systemLanguage);
    ASSERT_TRUE(desk.Loaded());
    if (!MainWindowDriver::Command(desk.Window(), CLinguaDeskDlg::ID_HISTORY)->isEnabled())
        GTEST_SKIP() << "no journal reached the window";
    bool checked = false;
    const bool opened = DemoDesk::WithDialog(
        [&] { MainWindowDriver::Command(desk.Window(), CLinguaDeskDlg::ID_HISTORY)->trigger(); },
        [&](QDialog& dialog) {
            auto* deliveries = test_ui::FindControl<QTableView>(dialog, HistoryDlg::IDC_DELIVERIES);
            auto* edits = test_ui::FindControl<QTableView>(dialog, HistoryDlg::IDC_EDITS);
            auto* takeBack = test_ui::FindControl<QPushButton>(dialog, HistoryDlg::IDC_TAKE_BACK);
            ASSERT_NE(deliveries, nullptr);
            ASSERT_NE(edits, nullptr);
            // each list has a label whose Alt+letter reaches it
            for (QTableView* list : {deliveries, edits}) {
                bool labelled = false;
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    labelled = labelled || (label->buddy() == list && !QKeySequence::mnemonic(label->text()).isEmpty());
                EXPECT_TRUE(labelled) << list->objectName().toStdString();
            }
            // Tab goes from the deliveries to their edits, not from cell to cell
            deliveries->setFocus();
            QTest::keyClick(deliveries, Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), edits);
            // the edits are chosen with keys; Take back then acts on them
            QTest::keyClick(edits, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(edits->selectionModel()->selectedRows().size(), 1);
            EXPECT_TRUE(takeBack->isEnabled());
            EXPECT_FALSE(QKeySequence::mnemonic(takeBack->text()).isEmpty());
            checked = true;
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(checked);
}

} // namespace
