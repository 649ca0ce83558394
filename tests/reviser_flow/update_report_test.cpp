/*
 * Repeats the basic report checks: folder blocks with and without labels, unwritten-file lines
 * before the closing empty line, and the console form with its Updated: heading, LF line ends and
 * UTF-8 text.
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
    // The UTF-8 bytes of the file name become one UTF-16 é in the report.
    AppendFolderToReport(report, u"", u"/opt/q/", {{"/opt/q/d\xc3\xa9.xml", "No space left on device"}});
    EXPECT_EQ(report, u"/opt/q/\r\nCould not be written: /opt/q/d\u00e9.xml (No space left on device)\r\n\r\n");
}

TEST(UpdateReport, ConsoleFormHasHeadingLineFeedsAndUtf8)
{
    std::u16string report;
    AppendFolderToReport(report, u"Pr\u00fcfung", u"/opt/\u65e5\u672c/");
    EXPECT_EQ(ReportForConsole(report),
              "Updated:\nPr\xc3\xbc"
              "fung:\n/opt/\xe6\x97\xa5\xe6\x9c\xac/\n\n");
    EXPECT_EQ(ReportForConsole(u""), "Updated:\n");
}
