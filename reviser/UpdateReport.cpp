/*
 * Formats the update report. AppendFolderToReport adds one block per folder to a UTF-16 report
 * whose lines end in CR LF. ReportForConsole turns the finished report into escaped UTF-8 lines
 * with LF ends, and TotalsLine builds the closing summary line.
 */
#include "reviser/UpdateReport.h"

#include "common/TextCodec.h"
#include "reviser/ShownText.h"

namespace lingua::reviser {

namespace {

constexpr char16_t kLineEnd[] = u"\r\n";

std::string Counted(std::uint64_t count, const char* one, const char* many)
{
    // The singular is used only for exactly 1: 0 gives "0 files written", and 1 gives "1 file
    // written".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

void AppendFolderToReport(std::u16string& report, const std::u16string& label, const std::u16string& path,
                          const std::vector<FileFailure>& unwrittenFiles, const FolderReadProblems& problems)
{
    if (!label.empty())
        report += label + u":" + kLineEnd;
    report += path + kLineEnd;
    if (!problems.revisionsRead)
        report += std::u16string(u"The revisions could not be read") + kLineEnd;
    if (!problems.folderFound)
        report += std::u16string(u"Folder not found") + kLineEnd;
    if (problems.busy)
        report += kFolderBusy + std::u16string(kLineEnd);
    for (const auto& file : problems.unreadable)
        report += u"Could not be read: " + Utf8ToUtf16(file.path) + u" (" + Utf8ToUtf16(file.reason) + u")" + kLineEnd;
    for (const auto& link : problems.linksPassedOver)
        report +=
            Utf8ToUtf16(kLinkPassedOver) + Utf8ToUtf16(link.path) + u" (" + Utf8ToUtf16(link.reason) + u")" + kLineEnd;
    // A folder with failed writes is still listed, but not as if all went well.
    for (const auto& file : unwrittenFiles)
        report +=
            u"Could not be written: " + Utf8ToUtf16(file.path) + u" (" + Utf8ToUtf16(file.reason) + u")" + kLineEnd;
    // This empty line separates blocks; in the console form it becomes an empty line between
    // folders.
    report += kLineEnd;
}

std::string ReportForConsole(const std::u16string& report)
{
    // Labels and paths come from the package and from file names: each line
    // is shown escaped, so none can steer the terminal.
    std::string text = Utf16ToUtf8(kReportHeading) + "\n";
    const std::string lines = Utf16ToUtf8(report);
    std::size_t start = 0;
    // Splits on CR LF. "A\r\n\r\n" gives "A" and "", with no extra line after the final CR LF, and
    // a last line without CR LF is still printed. A bare CR or LF inside a line stays in it and is
    // escaped as \x0D or \x0A.
    while (start < lines.size()) {
        std::size_t end = lines.find("\r\n", start);
        if (end == std::string::npos)
            end = lines.size();
        text += ShownText(lines.substr(start, end - start)) + "\n";
        start = end + 2;
    }
    return text;
}

std::string TotalsLine(std::size_t folders, std::size_t filesWritten, std::uint64_t stringsChanged,
                       std::size_t filesNotWritten, bool preview)
{
    // Each count picks its own singular or plural, and the unwritten count has no preview wording.
    // (2, 1, 0, 0, true) gives "Totals: 2 folders, 1 file would be written, 0 strings would
    // change, 0 files could not be written".
    return "Totals: " + Counted(folders, "folder", "folders") + ", " +
           Counted(filesWritten, preview ? "file would be written" : "file written",
                   preview ? "files would be written" : "files written") +
           ", " +
           Counted(stringsChanged, preview ? "string would change" : "string changed",
                   preview ? "strings would change" : "strings changed") +
           ", " + Counted(filesNotWritten, "file could not be written", "files could not be written") + "\n";
}

} // namespace lingua::reviser
