// A screen reader reads everything: in the main window with the editor pane,
// the edit dialog, Quality review and Statistics, every control that takes
// the focus has a name and every item of a list or table has text.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include "tests/editor/ui/DemoDesk.h"
#include "tests/editor/ui/MainWindowDriver.h"
#include "tests/support/ui/AccessibleTree.h"

using namespace desk_test;
using lingua::editor::ui::CLinguaDeskDlg;

namespace {

class ScreenReader : public ::testing::TestWithParam<DemoUiLanguage> {};

TEST_P(ScreenReader, EveryFocusableControlHasANameAndEveryItemText)
{
    DemoDesk desk(GetParam().systemLanguage);
    ASSERT_TRUE(desk.Loaded());
    CLinguaDeskDlg& window = desk.Window();
    MainWindowDriver::Search(window, QStringLiteral("Open"));
    ASSERT_GT(window.ResultList()->rowCount(), 0);

    // the walk reads what a screen reader reads: the search box by its name
    auto* search = test_ui::FindControl<QLineEdit>(window, CLinguaDeskDlg::IDC_SEARCH_TEXT);
    QAccessibleInterface* searchNode = QAccessible::queryAccessibleInterface(search);
    ASSERT_NE(searchNode, nullptr);
    EXPECT_FALSE(searchNode->text(QAccessible::Name).isEmpty());

    desk.ShowPane(true);
    window.ResultList()->setCurrentIndex(window.ResultList()->model()->index(0, 0));
    QStringList found = test_ui::NamelessInAccessibleTree(window);
    desk.ShowPane(false);

    const std::vector<WindowDialog> dialogs = {
        DemoWindowDialogs()[0],
        {QStringLiteral("Quality review"),
         [](CLinguaDeskDlg& w) { MainWindowDriver::Command(w, CLinguaDeskDlg::ID_QUALITY_VIEW)->trigger(); }},
        {QStringLiteral("Statistics"),
         [](CLinguaDeskDlg& w) { MainWindowDriver::Command(w, CLinguaDeskDlg::ID_STATISTICS)->trigger(); }},
    };
    for (const WindowDialog& dialog : dialogs) {
        const bool opened =
            DemoDesk::WithDialog([&] { dialog.open(window); },
                                 [&](QDialog& shown) {
                                     for (const QString& line : test_ui::NamelessInAccessibleTree(shown))
                                         found << dialog.name + QStringLiteral(": ") + line;
                                 });
        EXPECT_TRUE(opened) << dialog.name.toStdString() << " did not open";
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(DemoLanguages, ScreenReader, ::testing::ValuesIn(DemoUiLanguages()),
                         [](const ::testing::TestParamInfo<DemoUiLanguage>& info) {
                             return std::string(info.param.code);
                         });

} // namespace
