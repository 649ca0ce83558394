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
// The report when discovery found no folder at all.
inline constexpr char16_t kNoTargetFolder[] = u"No target folder found\r\n\r\n";
// Why a link is passed over, after its path.
inline constexpr char kLinkPassedOver[] = "Link passed over: ";
inline constexpr char kLinkOwnedByAnother[] = "owned by another user";
inline constexpr char kLinkInOpenFolder[] = "in a folder another user can write";
// A folder another run held for the whole wait.
inline constexpr char16_t kFolderBusy[] = u"Busy: another run is revising it";
// Said once when a run has to wait for another run's folder.
inline constexpr char kWaitingForAnotherRun[] = "waiting for another run on ";

// What kept part of a folder from being revised, before any write.
struct FolderReadProblems {
    bool revisionsRead = true; // the revision document parsed
    bool folderFound = true;   // the folder exists and is a folder
    std::vector<FileFailure> unreadable;
    // Links to folders or language files a run never follows, each with
    // why: another user owns it, or it lies in a folder another user can write.
    std::vector<FileFailure> linksPassedOver;
    // Another run held the folder, or one its writes reach, for the whole wait.
    bool busy = false;

    bool Any() const
    {
        return !revisionsRead || !folderFound || !unreadable.empty() || !linksPassedOver.empty() || busy;
    }
};

// Appends one folder block: "label:" CR LF when the label is not empty, the
// path and CR LF; then "The revisions could not be read", "Folder not found",
// one "Could not be read: <file> (<reason>)" line per file or folder that
// could not be read and one "Link passed over: <link> (<why>)" line per
// link not followed and "Busy: another run is revising it",
// as far as they apply; then one "Could not be written:
// <file> (<reason>)" line per file the applier failed to write, and the
// closing empty line. Every line ends in CR LF.
void AppendFolderToReport(std::u16string& report, const std::u16string& label, const std::u16string& path,
                          const std::vector<FileFailure>& unwrittenFiles = {}, const FolderReadProblems& problems = {});

// The report as a terminal shows it: the heading line, then the blocks, in
// UTF-8 with LF line ends, every line escaped as ShownText does.
std::string ReportForConsole(const std::u16string& report);

// "Totals: F folders, W files written, S strings changed, U files could not
// be written"; with `preview`, in the conditional ("would be written").
std::string TotalsLine(std::size_t folders, std::size_t filesWritten, std::uint64_t stringsChanged,
                       std::size_t filesNotWritten, bool preview);

} // namespace lingua::reviser
