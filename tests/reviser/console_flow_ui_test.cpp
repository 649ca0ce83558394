/*
 * Tests the console side of the reviser: when to run without a window, and what a console run
 * prints, what exit code it returns and what input it reads. Each run pairs a FakeCore, whose
 * folders, labels, counts and unwritten files the test sets, with a ConsoleFlowUi over string
 * streams. Standard output, standard error and the typed answers are therefore all plain strings.
 */
#include "FakeFlow.h"
#include "reviser/ConsoleFlowUi.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace lingua::reviser;
using namespace lingua::reviser::testing;

// A Wayland display or an offscreen platform keeps the window even when DISPLAY cannot be reached.
// A platform of 'xcb' makes only DISPLAY count and ignores Wayland, and an empty value counts as
// unset.
TEST(ConsoleMode, ChosenWhenNoWindowCanBeOpened)
{
    struct Case {
        std::map<std::string, std::string> env;
        bool console;
    };
    // ":9" stands for an X display that cannot be reached.
    const Case cases[] = {
        {{}, true},
        {{{"DISPLAY", ":0"}}, false},
        {{{"DISPLAY", ":9"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":9"}}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":9"}}, false},
        {{{"QT_QPA_PLATFORM", ""}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}, false},
        {{{"DISPLAY", ""}}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
    };
    // Every display but ':9' counts as reachable, so each outcome depends on the variables alone.
    const auto canReach = [](const std::string& display) { return display != ":9"; };
    for (const auto& c : cases) {
        // Unset names give null, so a variable that is set but empty stays distinct from a missing
        // one.
        auto getEnv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : c.env)
            described += name + "=" + value + " ";
        EXPECT_EQ(ShouldUseConsole(getEnv, canReach), c.console) << described;
    }
}

namespace {

struct ConsoleRun {
    std::ostringstream out, err;
    std::istringstream in;
    FlowLog log;
    FakeCore core{log};
    FlowOptions options;
    ConsoleRun(const std::string& input) : in(input)
    {
        options.programPath = "/x/LinguaPatch";
        // No pause between folders, so each run finishes at once.
        options.folderPause = std::chrono::milliseconds(0);
    }
    int Run(bool interactive)
    {
        ConsoleFlowUi ui(out, err, in, interactive);
        return RunConsoleFlow(options, core, ui);
    }
};

} // namespace

// Each folder's start line is the label, a colon and the path, or the path alone. The fake's
// progress calls print nothing. The report follows the start lines, then the totals line.
TEST(ConsoleMode, PrintsFolderLinesThenTheReport)
{
    ConsoleRun run("");
    run.core.paths = {"/a/", "/b/"};
    run.core.labels = {u"Main", u""};
    EXPECT_EQ(run.Run(false), 0);
    EXPECT_EQ(run.out.str(),
              "Main: /a/\n/b/\nUpdated:\nMain:\n/a/\n\n/b/\n\n"
              "Totals: 2 folders, 0 files written, 0 strings changed, 0 files could not be written\n");
    EXPECT_EQ(run.err.str(), "");
}

// The error line starts with the name taken from programPath, and nothing goes to standard output.
TEST(ConsoleMode, UnreadablePackageGoesToStandardErrorWithExitCode1)
{
    ConsoleRun run("");
    run.core.packageReadable = false;
    EXPECT_EQ(run.Run(false), 1);
    EXPECT_EQ(run.out.str(), "");
    EXPECT_EQ(run.err.str(), "LinguaPatch: The format of the file is not correct.\n");
}

TEST(ConsoleMode, UnwrittenFileGivesExitCode1AndAReportLine)
{
    ConsoleRun run("");
    run.core.paths = {"/a/"};
    run.core.labels = {u""};
    run.core.unwrittenByFolder["/a/"] = {{"/a/ro.xml", "Permission denied"}};
    EXPECT_EQ(run.Run(false), 1);
    EXPECT_NE(run.out.str().find("/a/\nCould not be written: /a/ro.xml (Permission denied)\n\n"), std::string::npos)
        << run.out.str();
}

// The input answers yes, then gives the folder /picked/, then an empty line. Totals add found and
// chosen folders: 3 folders, 2 + 1 = 3 files, 5 + 1 = 6 strings, and the 2 unwritten files of /b/.
// Those unwritten files also make the exit code 1.
TEST(ConsoleMode, TotalsLineCountsEveryFolderChosenOnesIncluded)
{
    ConsoleRun run("y\n/picked/\n\n");
    run.core.paths = {"/a/", "/b/"};
    run.core.labels = {u"", u""};
    run.core.countsByFolder["/a/"] = {2, 5, {}};
    run.core.countsByFolder["/picked/"] = {1, 1, {}};
    run.core.unwrittenByFolder["/b/"] = {{"/b/x.xml", "Permission denied"}, {"/b/y.xml", "Permission denied"}};
    EXPECT_EQ(run.Run(true), 1);
    const std::string out = run.out.str();
    const std::string totals = "Totals: 3 folders, 3 files written, 6 strings changed, 2 files could not be written\n";
    ASSERT_GE(out.size(), totals.size());
    EXPECT_EQ(out.substr(out.size() - totals.size()), totals) << out;
}

TEST(ConsoleMode, InteractiveReadsFoldersUntilAnEmptyAnswer)
{
    // No folder is found, so only the folder typed after the first 'y' is applied, exactly once,
    // and the exit code is 0.
    ConsoleRun run("y\n/picked/\nyes\n\n");
    EXPECT_EQ(run.Run(true), 0);
    const auto& events = run.log.events;
    EXPECT_NE(std::find(events.begin(), events.end(), "apply <doc/> /picked/ []"), events.end());
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("apply", 0) == 0; }), 1);
    EXPECT_NE(run.out.str().find("Do you want to apply the revised multilingual texts to another folder?"),
              std::string::npos);
}

TEST(ConsoleMode, NotInteractiveNeverReadsInput)
{
    // The input would pick a folder if it were read, so any trace of /picked/ shows it was.
    ConsoleRun run("y\n/picked/\n");
    EXPECT_EQ(run.Run(false), 1); // no folder was found, none revised
    for (const auto& e : run.log.events)
        EXPECT_EQ(e.find("/picked/"), std::string::npos);
    EXPECT_EQ(run.out.str().find("another folder"), std::string::npos);
}

TEST(ConsoleMode, AnswerOtherThanYesEndsTheLoop)
{
    ConsoleRun run("n\n/picked/\n");
    run.Run(true);
    for (const auto& e : run.log.events)
        EXPECT_EQ(e.find("/picked/"), std::string::npos);
}
