/*
 * Checks RunLoadingWorker against a fake dialog and a fake sleep: it polls until the dialog has a
 * window, scans the folder and, when a current language is set, builds its entries while posting
 * progress, then lingers and posts that loading is finished. Sleeps are recorded instead of taken,
 * so the tests can compare the exact waits.
 */
#include <gtest/gtest.h>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LoadingWorker.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

// Records what the worker posts; gets its window after `windowAfterPolls`.
class FakeDialog : public ILoadingDialog {
public:
    // Counts polls: with windowAfterPolls 2, the first two calls say no and the third says yes;
    // with 0, the first call says yes.
    bool HasWindow() const override { return ++polls > windowAfterPolls; }
    void PostLoadingProgress(int percent) override
    {
        // Enforces the order of messages: every progress value must come before the single
        // finished message.
        EXPECT_FALSE(finished) << "progress after the last message";
        progress.push_back(percent);
    }
    void PostLoadingFinished() override
    {
        EXPECT_FALSE(finished);
        finished = true;
    }

    int windowAfterPolls = 0;
    mutable int polls = 0;
    std::vector<int> progress;
    bool finished = false;
};

class LoadingWorkerTest : public testing::Test {
protected:
    // Five files, each with a DE translation. The list holds only DE, but currentLanguage stays
    // null unless a test sets it.
    void SetUp() override
    {
        for (const char* name : {"a.xml", "b.xml", "c/c.xml", "c/d/d.xml", "e.xml"})
            folder.Write(name, std::string("<R><S><EN>") + name + "</EN><DE>x</DE></S></R>");
        context.languages.resize(1);
        context.languages[0].code = u"DE";
    }
    int Run()
    {
        // The sleep callback records each wait in milliseconds instead of sleeping.
        return RunLoadingWorker(context, folder.Path(), dialog, [this](int ms) { sleeps.push_back(ms); });
    }

    ScratchFolder folder;
    AppContext context;
    FakeDialog dialog;
    std::vector<int> sleeps;
};

// Two failed polls give two poll waits before the linger, and five files give progress in steps of
// 100 / 5 = 20.
TEST_F(LoadingWorkerTest, WaitsForWindowLoadsWithProgressThenLingers)
{
    context.currentLanguage = &context.languages[0];
    dialog.windowAfterPolls = 2;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(sleeps, (std::vector<int>{kWindowPollMilliseconds, kWindowPollMilliseconds, kLingerMilliseconds}));
    EXPECT_EQ(dialog.progress, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_TRUE(dialog.finished);
    EXPECT_EQ(context.catalogue.LanguageCode(), "DE");
    EXPECT_EQ(context.catalogue.Entries().size(), 5u);
}

// The window is there at the first poll, so the only wait is the linger. The files are scanned,
// but no progress is posted and no entries are built.
TEST_F(LoadingWorkerTest, WithoutCurrentLanguageScansButBuildsNoEntries)
{
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(sleeps, std::vector<int>{kLingerMilliseconds});
    EXPECT_TRUE(dialog.progress.empty());
    EXPECT_TRUE(dialog.finished);
    EXPECT_EQ(context.catalogue.Files().size(), 5u);
    EXPECT_TRUE(context.catalogue.Entries().empty());
}

// Six files are found, so the values are 100 · k / 6 cut down (16, 33, …, 100), while the broken
// file stays out of the catalogue's five files.
TEST_F(LoadingWorkerTest, AFileThatDoesNotParseStillCountsForProgress)
{
    folder.Write("c/broken.xml", "<R><S><EN>cut off</EN>");
    context.currentLanguage = &context.languages[0];
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dialog.progress, (std::vector<int>{16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(context.catalogue.Files().size(), 5u);
    EXPECT_EQ(context.catalogue.Entries().size(), 5u);
}

} // namespace
