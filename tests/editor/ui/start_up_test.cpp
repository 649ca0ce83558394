// Start-up and the owner loop: "Init failed", the loading, and a new main
// window after each language switch.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "editor/ui/CLinguaDeskApp.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/ResultList.h"
#include "tests/editor/ui/DeskFixture.h"

using namespace lingua::editor::ui;

using desk_test::DeskFixture;

namespace {

// Fixture for starting the app: MainWindowDriver supplies Command and Search for driving windows,
// and NoPause is the do-nothing callable taking an int that is handed to each app.
class StartUp : public DeskFixture, protected desk_test::MainWindowDriver {
protected:
    static void NoPause(int) {}
};

} // namespace

TEST_F(StartUp, WithoutTheStringTableOnlyInitFailedIsShown)
{
    // Without the string table InitInstance returns kExitInitFailed, opens no window, shows a
    // single left-to-right "Init failed" box and loads no catalogue files.
    Remove("LinguaDesk.xml");
    CLinguaDeskApp app(Context(), Folder(), desk_test::EnglishSystem(), NoPause);
    int windows = 0;
    app.SetWindowObserver([&](CLinguaDeskDlg&) { ++windows; });
    EXPECT_EQ(app.InitInstance(), CLinguaDeskApp::kExitInitFailed);
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(lingua::editor::ui::MessageBoxes::Recorded().size(), 1u);
    EXPECT_EQ(lingua::editor::ui::MessageBoxes::Recorded()[0].text, "Init failed");
    EXPECT_FALSE(lingua::editor::ui::MessageBoxes::Recorded()[0].rightToLeft);
    EXPECT_TRUE(Context().catalogue.Files().empty());
}

TEST_F(StartUp, LanguageSwitchReopensAtTheSameRectangleWithTheSameVersion)
{
    CLinguaDeskApp app(Context(), Folder(), desk_test::EnglishSystem(), NoPause);
    const QRect rect(120, 90, 720, 480);
    struct Seen {
        QRect geometry;
        bool v1Marked = false;
        bool hebrewMarked = false;
        QString selectedVersion;
        int rows = -1;
        QString translation;
        bool listEmptyAtStart = false;
    } second;
    int windows = 0;
    // Called for each new main window; the first window's steps end with a language switch, which
    // makes the app open a second window whose state is recorded.
    app.SetWindowObserver([&](CLinguaDeskDlg& window) {
        ++windows;
        CLinguaDeskDlg* w = &window;
        if (windows == 1) {
            // A zero-delay timer runs these steps once the window's event loop is running.
            QTimer::singleShot(0, w, [w, rect] {
                w->setGeometry(rect);
                Command(*w, CLinguaDeskDlg::ID_VERSION_FIRST)->trigger();      // V1
                Command(*w, CLinguaDeskDlg::ID_LANGUAGE_FIRST + 2)->trigger(); // Hebrew
            });
        } else {
            QTimer::singleShot(0, w, [w, &second] {
                second.geometry = w->geometry();
                second.v1Marked = Command(*w, CLinguaDeskDlg::ID_VERSION_FIRST)->isChecked();
                second.hebrewMarked = Command(*w, CLinguaDeskDlg::ID_LANGUAGE_FIRST + 2)->isChecked();
                if (w->Versions().Selected())
                    second.selectedVersion = QString::fromStdU16String(w->Versions().Selected()->name);
                second.listEmptyAtStart = w->ResultList()->rowCount() == 0;
                Search(*w, "Open");
                second.rows = w->ResultList()->rowCount();
                if (second.rows > 0)
                    second.translation = w->ResultList()->Text(0, 1);
                // Cancelling the last window ends InitInstance, which should return kExitOk after
                // exactly two windows.
                w->OnCommand(CLinguaDeskDlg::IDC_CANCEL);
            });
        }
    });
    EXPECT_EQ(app.InitInstance(), CLinguaDeskApp::kExitOk);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(second.geometry, rect);
    EXPECT_TRUE(second.v1Marked);
    EXPECT_EQ(second.selectedVersion, "V1");
    EXPECT_TRUE(second.hebrewMarked);
    EXPECT_TRUE(second.listEmptyAtStart);
    // the new language's translations, still filtered by V1
    EXPECT_EQ(second.rows, 1);
    EXPECT_EQ(second.translation, "פתח");
    // the program released the string table when the last window closed
    EXPECT_EQ(Context().uiStringTable, nullptr);
    ASSERT_NE(Context().currentLanguage, nullptr);
    EXPECT_EQ(Context().currentLanguage->code, u"HE");
}
