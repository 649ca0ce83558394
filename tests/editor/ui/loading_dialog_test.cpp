/*
 * Tests the loading dialog and the dialog seams it relies on. Each fixture test loads a tiny UI
 * string table (IDS_LOADING, IDS_CLOSE_ALL) from a scratch folder and hands it to CLoadingDlg,
 * whose text gains one dot per timer tick. The dialog ignores every close request until a worker
 * thread posts progress and a finish message, which arrive as queued calls only when the main
 * thread processes events. RunCatalogueLoading is driven against real XML files, and the last two
 * tests check that MessageBoxes and FileDialogs record calls, answer from a queue and fall back to
 * defaults, and that DialogSeams restores their modes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QTest>

#include <thread>

#include "editor/catalogue/AppContext.h"
#include "editor/ui/CLoadingDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ModalDialog.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::localisation;
using namespace lingua::editor::ui;

namespace {

class LoadingDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_unique<CLanguage>();
        // An ASSERT in SetUp ends the test before its body runs if the table does not load.
        ASSERT_TRUE(table->Load(folder.Write("LinguaDesk.xml",
                                             "<T><IDS_LOADING><EN>Loading</EN></IDS_LOADING>"
                                             "<IDS_CLOSE_ALL><EN>Close all</EN></IDS_CLOSE_ALL></T>")));
    }
    // The folder is declared before the table, so the table is destroyed first and the folder's
    // files outlive it.
    ScratchFolder folder;
    std::unique_ptr<CLanguage> table;
};

TEST_F(LoadingDialogTest, DotsGrowToFourThenStartAgain)
{
    CLoadingDlg dialog(table.get());
    // The dots cycle one to four and then back to one, while the three trailing spaces stay the
    // same.
    const QString expected[] = {"Loading.   ",    "Loading..   ", "Loading...   ",
                                "Loading....   ", "Loading.   ",  "Loading..   "};
    EXPECT_EQ(dialog.LoadingText(), expected[0]);
    // Five ticks cover the wrap: tick 4 shows four dots and tick 5 shows one dot again.
    for (int tick = 1; tick < 6; ++tick) {
        dialog.OnTimer();
        EXPECT_EQ(dialog.LoadingText(), expected[tick]) << tick;
    }
}

TEST_F(LoadingDialogTest, RefusesEveryCloseUntilFinished)
{
    CLoadingDlg dialog(table.get());
    // The dialog has no window until it is shown.
    EXPECT_FALSE(dialog.HasWindow());
    dialog.show();
    EXPECT_TRUE(dialog.HasWindow());
    // Escape, close(), reject() and accept() are all tried in turn; none of them may hide the
    // dialog before loading has finished.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    dialog.reject();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());

    // Messages come from the worker thread as queued calls.
    std::thread worker([&dialog] {
        dialog.PostLoadingProgress(60);
        dialog.PostLoadingFinished();
    });
    worker.join();
    EXPECT_TRUE(dialog.isVisible());
    // Processing events delivers the progress value of 60 and then the finish message, which hides
    // the dialog with a Rejected result.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Progress(), 60);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LoadingDialogTest, FramelessTitledAndNeverMirrored)
{
    // The application direction is right-to-left only while the dialog is built and is restored at
    // once, so the dialog must have fixed its direction itself and later tests are unaffected.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    CLoadingDlg dialog(table.get());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("LinguaDesk"));
    EXPECT_EQ(dialog.layoutDirection(), Qt::LeftToRight);
    auto* bar = test_ui::FindControl<QProgressBar>(dialog, CLoadingDlg::IDC_PROGRESS);
    ASSERT_NE(bar, nullptr);
    // Progress is measured against a maximum of 100.
    EXPECT_EQ(bar->maximum(), 100);
}

TEST_F(LoadingDialogTest, RunCatalogueLoadingFillsCatalogueBehindTheDialog)
{
    // Two files, one in a subfolder, each with one string whose English text is its own relative
    // name and whose DE translation is "t".
    for (const char* name : {"install/a.xml", "install/sub/b.xml"})
        folder.Write(name, std::string("<R><S><EN>") + name + "</EN><DE>t</DE></S></R>");
    AppContext context;
    context.uiStringTable = std::move(table);
    // A single language, DE, is made current so the loader knows which translation to read.
    context.languages.resize(1);
    context.languages[0].code = u"DE";
    context.currentLanguage = &context.languages[0];

    // Loading starts at folder/install/; the progress callback sleeps 1 ms on each call.
    lingua::editor::ui::RunCatalogueLoading(context, folder.Path() + "install/",
                                            [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    EXPECT_EQ(context.catalogue.Files().size(), 2u);
    ASSERT_EQ(context.catalogue.Entries().size(), 2u);
    // The second entry comes from sub/b.xml, so a.xml's entry is expected first.
    EXPECT_EQ(context.catalogue.Entries()[1]->english, "install/sub/b.xml");
}

TEST(MessageBoxSeam, QueuedAnswersThenDefaultsAreRecorded)
{
    using namespace lingua::editor::ui;
    // The guard puts both seams into test mode for this scope.
    desk_test::DialogSeams seams;
    MessageBoxes::SetNextAnswer(MessageAnswer::Yes);
    MessageRequest question;
    question.buttons = MessageButtons::YesNo;
    question.text = QStringLiteral("Leave?");
    // The first Show takes the queued Yes; the second finds the queue empty and gets No, the
    // recorded default for a YesNo question.
    EXPECT_EQ(MessageBoxes::Show(nullptr, question), MessageAnswer::Yes);
    EXPECT_EQ(MessageBoxes::Show(nullptr, question), MessageAnswer::No);
    // The UI message is recorded as the third call, with its right-to-left flag kept.
    ShowUiMessage(nullptr, nullptr, u"IDS_EXPORT_OK", true);
    ASSERT_EQ(MessageBoxes::Recorded().size(), 3u);
    EXPECT_EQ(MessageBoxes::Recorded()[0].text, QStringLiteral("Leave?"));
    EXPECT_TRUE(MessageBoxes::Recorded()[2].rightToLeft);
}

TEST(DialogSeamsGuard, LeavesTheModesAsItFoundThemAndNoAnswerQueued)
{
    using namespace lingua::editor::ui;
    // Runs once with the seams' modes off and once with them on beforehand, so the guard is
    // checked against both states.
    for (bool before : {false, true}) {
        MessageBoxes::SetTestMode(before);
        FileDialogs::SetTestMode(before);
        {
            desk_test::DialogSeams seams;
            EXPECT_TRUE(MessageBoxes::InTestMode());
            EXPECT_TRUE(FileDialogs::InTestMode());
            MessageBoxes::SetNextAnswer(MessageAnswer::Yes);
            // An answer and a file name are queued but never used before the guard ends.
            FileDialogs::SetNextFileName(QStringLiteral("/left/over"));
        }
        // Leaving the scope restores each mode to the value it had before the guard.
        EXPECT_EQ(MessageBoxes::InTestMode(), before);
        EXPECT_EQ(FileDialogs::InTestMode(), before);
        desk_test::DialogSeams next;
        MessageRequest question;
        question.buttons = MessageButtons::YesNo;
        // A new guard starts with nothing queued: the question gets the default No and the save
        // dialog returns an empty name.
        EXPECT_EQ(MessageBoxes::Show(nullptr, question), MessageAnswer::No) << before;
        EXPECT_TRUE(FileDialogs::SaveFileName(nullptr, QStringLiteral("x"), QStringLiteral("*")).isEmpty()) << before;
    }
    // Both modes are switched off again so later tests do not inherit test mode.
    MessageBoxes::SetTestMode(false);
    FileDialogs::SetTestMode(false);
}

} // namespace
