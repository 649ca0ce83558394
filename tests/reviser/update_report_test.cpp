/*
 * Checks the report text that AppendFolderToReport builds, one block per folder. A block has an
 * optional label line ending in a colon, the path, read problems, then unwritten files, then an
 * empty line, all with CR LF. ReportForConsole turns the report into UTF-8 with LF ends under an
 * Updated: heading, and writes control characters as \xNN.
 */
#include "reviser/UpdateReport.h"

#include <gtest/gtest.h>

using namespace lingua::reviser;

TEST(UpdateReport, FolderBlocksWithAndWithoutLabels)
{
    std::u16string report;
    AppendFolderToReport(report, u"Quillmark", u"/opt/quillmark/");
    AppendFolderToReport(report, u"", u"/srv/quill");
    EXPECT_EQ(report, u"Quillmark:\r\n/opt/quillmark/\r\n\r\n/srv/quill\r\n\r\n");
}

TEST(UpdateReport, UnwrittenFilesFollowTheirFolderBeforeTheEmptyLine)
{
    std::u16string report;
    // The file path and reason are UTF-8 bytes; the é in the file name becomes one UTF-16
    // character in the report.
    AppendFolderToReport(report, u"", u"/opt/q/", {{"/opt/q/d\xc3\xa9.xml", "No space left on device"}});
    EXPECT_EQ(report, u"/opt/q/\r\nCould not be written: /opt/q/d\u00e9.xml (No space left on device)\r\n\r\n");
}

TEST(UpdateReport, WhatCouldNotBeReadComesBeforeWhatCouldNotBeWritten)
{
    std::u16string report;
    FolderReadProblems problems;
    // Problem lines follow this order: unread revisions, missing folder, each unreadable entry in
    // the given order, then the write failures.
    problems.revisionsRead = false;
    problems.folderFound = false;
    problems.unreadable = {{"/opt/q/sub/", "Permission denied"}, {"/opt/q/a.xml", "File name too long"}};
    AppendFolderToReport(report, u"Q", u"/opt/q/", {{"/opt/q/b.xml", "Read-only file system"}}, problems);
    EXPECT_EQ(report,
              u"Q:\r\n/opt/q/\r\nThe revisions could not be read\r\nFolder not found\r\n"
              u"Could not be read: /opt/q/sub/ (Permission denied)\r\n"
              u"Could not be read: /opt/q/a.xml (File name too long)\r\n"
              u"Could not be written: /opt/q/b.xml (Read-only file system)\r\n\r\n");
}

TEST(UpdateReport, ConsoleFormHasHeadingLineFeedsAndUtf8)
{
    std::u16string report;
    AppendFolderToReport(report, u"Pr\u00fcfung", u"/opt/\u65e5\u672c/");
    EXPECT_EQ(ReportForConsole(report),
              "Updated:\nPr\xc3\xbc"
              "fung:\n/opt/\xe6\x97\xa5\xe6\x9c\xac/\n\n");
    // An empty report still gets the heading.
    EXPECT_EQ(ReportForConsole(u""), "Updated:\n");
    // A lone CR or a control character from a label or path stays on its line.
    report.clear();
    // ESC, BEL, U+202E, the lone CR and U+009B are each written as \x with the upper-case hex of
    // their UTF-8 bytes, so no line is broken or rewritten on the terminal.
    AppendFolderToReport(report, u"a\x1b]0;t\x07\u202e", u"/x\rgone\u009b/", {{"/x/\x1b[2J.xml", "reason"}});
    EXPECT_EQ(ReportForConsole(report),
              "Updated:\na\\x1B]0;t\\x07\\xE2\\x80\\xAE:\n/x\\x0Dgone\\xC2\\x9B/\n"
              "Could not be written: /x/\\x1B[2J.xml (reason)\n\n");
}
