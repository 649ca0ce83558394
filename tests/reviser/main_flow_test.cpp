/*
 * Checks the order of calls RunMainFlow makes on a fake core and a recording UI by comparing one
 * shared, ordered event log with the expected list. The Flow fixture wires both fakes to that log.
 * Core events (read, find, apply, started, progress) and UI events (report, ask, hide, choose,
 * show, clear, finished) therefore interleave exactly as the flow issued them. Each test sets the
 * fakes' inputs before a single Run: folder paths, labels, queued answers, picked folders and
 * unwritten files. It then inspects the log, the reports sent and the FlowResult.
 */
#include "FakeFlow.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lingua::reviser;
using namespace lingua::reviser::testing;
using Events = std::vector<std::string>;

namespace {

struct Flow {
    // Declared before core and ui because members are built in declaration order and both are
    // constructed from this log, which then collects the events of each.
    FlowLog log;
    FakeCore core{log};
    RecordingUi ui{log};
    FlowOptions options;
    Flow()
    {
        // The read event shows this path, and the format error caption LPatch is its file name
        // without directory or extension.
        options.programPath = "/opt/tools/LPatch.bin";
        options.folderPause = std::chrono::milliseconds(0);
    }
    FlowResult Run() { return RunMainFlow(options, core, ui); }
};

} // namespace

TEST(MainFlow, UnreadablePackageShowsOnlyTheFormatErrorEvenWhenSilent)
{
    // Both silent values must give the same four events: a failed read is followed by no find,
    // report or ask.
    for (bool silent : {false, true}) {
        Flow flow;
        flow.options.silent = silent;
        flow.core.packageReadable = false;
        flow.core.paths = {"/a/"};
        const FlowResult result = flow.Run();
        EXPECT_FALSE(result.packageRead);
        // caption: the program's file name without its extension
        EXPECT_EQ(flow.log.events, (Events{"read /opt/tools/LPatch.bin", "format error LPatch", "clear", "finished"}))
            << "silent " << silent;
    }
}

TEST(MainFlow, RevisesTargetFoldersInOrderThenReportsThenAsks)
{
    Flow flow;
    flow.core.paths = {"/inst/a/", "/inst/b/", "/other/"};
    // An empty label gives the bare path in the started event and no label line in the report, as
    // the /inst/b/ entries show.
    flow.core.labels = {u"Main", u"", u"Spare"};
    const FlowResult result = flow.Run();
    EXPECT_TRUE(result.packageRead);
    EXPECT_TRUE(result.allFilesWritten);
    EXPECT_EQ(flow.log.events,
              (Events{"read /opt/tools/LPatch.bin", "find [AP1]", "apply <doc/> /inst/a/ [Main]",
                      "started Main: /inst/a/", "progress 50", "progress 100", "apply <doc/> /inst/b/ []",
                      "started /inst/b/", "progress 50", "progress 100", "apply <doc/> /other/ [Spare]",
                      "started Spare: /other/", "progress 50", "progress 100", "report", "ask", "clear", "finished"}));
    ASSERT_EQ(flow.ui.reports.size(), 1u);
    // Each folder gives an optional "label:" line, its path line and an empty line, all ended by
    // CRLF, in folder-list order.
    EXPECT_EQ(flow.ui.reports[0], u"Main:\r\n/inst/a/\r\n\r\n/inst/b/\r\n\r\nSpare:\r\n/other/\r\n\r\n");
}

TEST(MainFlow, TheRevisionDocumentIsParsedOnceForEveryFolder)
{
    Flow flow;
    flow.core.paths = {"/inst/a/", "/inst/b/"};
    // One yes and one picked folder add a third apply to the two folder-list applies, yet the
    // document is read only once.
    flow.ui.answers = {true};
    flow.ui.folders = {"/picked/"};
    flow.Run();
    EXPECT_EQ(flow.core.revisionsRead, 1);
    EXPECT_EQ(std::count_if(flow.log.events.begin(), flow.log.events.end(),
                            [](const std::string& event) { return event.rfind("apply <doc/>", 0) == 0; }),
              3);
}

TEST(MainFlow, NoTargetFolderIsReportedAndAsks)
{
    Flow flow;
    const FlowResult result = flow.Run();
    ASSERT_EQ(flow.ui.reports.size(), 1u);
    EXPECT_EQ(flow.ui.reports[0], kNoTargetFolder);
    // An empty folder list still sends a report and asks, and ExitCode gives 1.
    EXPECT_EQ(ExitCode(result), 1);
    EXPECT_EQ(flow.log.events,
              (Events{"read /opt/tools/LPatch.bin", "find [AP1]", "report", "ask", "clear", "finished"}));
}

TEST(MainFlow, SilentSendsTheReportButNeverAsks)
{
    Flow flow;
    flow.options.silent = true;
    flow.core.paths = {"/inst/"};
    flow.core.labels = {u""};
    // The queued yes is never used because a silent run skips the question.
    flow.ui.answers = {true};
    flow.Run();
    EXPECT_EQ(flow.ui.reports.size(), 1u);
    EXPECT_EQ(std::count(flow.log.events.begin(), flow.log.events.end(), "ask"), 0);
    EXPECT_EQ(flow.log.events.back(), "finished");
}

TEST(MainFlow, ChosenFoldersAreRevisedWithoutLabelAndACancelledBrowserEndsHidden)
{
    Flow flow;
    flow.ui.answers = {true, true};
    flow.ui.folders = {"/picked/"};
    // The second yes finds no folder left to pick, so choose is not followed by show and the flow
    // goes straight to clear and finished.
    flow.Run();
    EXPECT_EQ(flow.log.events, (Events{"read /opt/tools/LPatch.bin", "find [AP1]", "report", "ask", "hide", "choose",
                                       "show", "apply <doc/> /picked/ []", "started /picked/", "progress 50",
                                       "progress 100", "ask", "hide", "choose", "clear", "finished"}));
    // chosen folders never enter the report
    EXPECT_EQ(flow.ui.reports.at(0), kNoTargetFolder);
}

// A folder with files that could not be written fails the result, whether it
// came from the folder list or from the browser; only the folder list's
// folders are reported, each with its unwritten files.
TEST(MainFlow, UnwrittenFilesFailTheResultInTargetAndChosenFolders)
{
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        std::vector<std::u16string> labels;
        std::deque<std::string> chosen;
        std::string folder;
        std::vector<FileFailure> unwritten;
        std::u16string report;
    };
    const Case cases[] = {
        {"target folder",
         {"/inst/a/", "/inst/b/"},
         {u"Main", u""},
         {},
         "/inst/a/",
         {{"/inst/a/x.xml", "Permission denied"}, {"/inst/a/sub/y.xml", "No space left on device"}},
         u"Main:\r\n/inst/a/\r\n"
         u"Could not be written: /inst/a/x.xml (Permission denied)\r\n"
         u"Could not be written: /inst/a/sub/y.xml (No space left on device)\r\n\r\n"
         u"/inst/b/\r\n\r\n"},
        {"chosen folder",
         {},
         {},
         {"/picked/"},
         "/picked/",
         {{"/picked/z.xml", "Read-only file system"}},
         kNoTargetFolder},
    };
    for (const Case& c : cases) {
        Flow flow;
        flow.core.paths = c.paths;
        flow.core.labels = c.labels;
        flow.ui.folders = c.chosen;
        // The question is answered yes only in the case that has a folder to pick.
        flow.ui.answers = {!c.chosen.empty()};
        // Only the named folder gets unwritten files, each adding a "Could not be written: path
        // (reason)" line under that folder's path line; the chosen case's report stays
        // kNoTargetFolder although its result still fails.
        flow.core.unwrittenByFolder[c.folder] = c.unwritten;
        const FlowResult result = flow.Run();
        EXPECT_FALSE(result.allFilesWritten) << c.what;
        EXPECT_EQ(ExitCode(result), 1) << c.what;
        EXPECT_EQ(flow.ui.reports.at(0), c.report) << c.what;
    }
}
