#pragma once
// The update report: which target folders were revised, built by the main
// flow and shown by the report dialog or printed in console mode.

#include <cstdint>
#include <string>
#include <vector>

#include "reviser/FileFailure.h"

namespace lingua::reviser {

// The heading above the report's folder blocks.
inline constexpr char16_t kReportHeading[] = u"Updated:";

// Appends one folder block: "label:" CR LF when the label is not empty, the
// path and CR LF, one "Could not be written: <file> (<reason>)" CR LF line
// per file the applier failed to write, and the closing empty line (CR LF).
void AppendFolderToReport(std::u16string& report, const std::u16string& label, const std::u16string& path,
                          const std::vector<FileFailure>& unwrittenFiles = {});

// The report as a terminal shows it: the heading line, then the blocks, in
// UTF-8 with LF line ends.
std::string ReportForConsole(const std::u16string& report);

// "Totals: F folders, W files written, S strings changed, U files could not
// be written"; with `preview`, in the conditional ("would be written").
std::string TotalsLine(std::size_t folders, std::size_t filesWritten, std::uint64_t stringsChanged,
                       std::size_t filesNotWritten, bool preview);

} // namespace lingua::reviser
