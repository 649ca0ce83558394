#pragma once
// LinguaPatch's main flow: read the package, find the target folders, revise
// each, report, then offer further folders. It knows no window: it talks to
// an IFlowUi (progress window or console) and calls the reviser core through
// an IFlowCore, so tests can drive it with fakes.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reviser/FileFailure.h"
#include "reviser/RevisionEntries.h"
#include "reviser/TargetFolders.h"
#include "reviser/UpdateReport.h"

namespace lingua::reviser {

// The progress window's messages; on Linux each is one IFlowUi call that
// becomes a queued call into the window's thread.
constexpr int WM_FOLDER_STARTED = 2035; // posted
constexpr int WM_PROGRESS = 2135;       // posted
constexpr int WM_SHOW_REPORT = 8736;    // sent: the flow waits until it is handled
constexpr int WM_FLOW_FINISHED = 2025;  // posted, the flow's last act

// What the flow tells and asks the user. The window side hands every call to
// the window's thread; calls that return something wait for the answer.
class IFlowUi {
public:
    virtual ~IFlowUi() = default;
    // WM_FOLDER_STARTED: progress to 0; the status label changes when a text comes.
    virtual void FolderStarted(const std::optional<std::u16string>& text) = 0;
    // WM_PROGRESS: percent as the applier computed it (shown as at most 100).
    virtual void Progress(std::uint32_t percent) = 0;
    // WM_SHOW_REPORT: returns once the report has been handled (the report
    // dialog closed, or at once when silent).
    virtual void ShowReport(const std::u16string& report) = 0;
    // String 130 with `caption`; returns when the user has acknowledged it.
    virtual void ShowFormatError(const std::string& caption) = 0;
    // String 129; true only for Yes.
    virtual bool AskAnotherFolder() = 0;
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;
    // A folder the user picks; empty when cancelled.
    virtual std::string ChooseFolder() = 0;
    // WM_FLOW_FINISHED: the last call of every flow.
    virtual void FlowFinished() = 0;
};

// What one folder's revision wrote, for the totals of a console run, and
// what it could not read, for the report.
struct FolderCounts {
    std::size_t filesWritten = 0;
    std::uint64_t stringsChanged = 0; // strings whose texts changed in the files written
    FolderReadProblems problems;
};

// The reviser core as the flow uses it. Paths are UTF-8 byte strings.
class IFlowCore {
public:
    virtual ~IFlowCore() = default;
    virtual bool ReadPackage(const std::string& programPath, std::string& document, std::string& folderList) = 0;
    // In discovery order.
    virtual std::vector<TargetFolder> FindTargetFolders(const std::string& folderList) = 0;
    // The revision document, parsed once for every folder of the run.
    virtual Revisions ReadRevisions(const std::string& document) = 0;
    // Revises one folder, reporting progress to `ui`; `unwrittenFiles` gets
    // the files that had to change but could not be written, with the reason.
    virtual FolderCounts ApplyRevisions(const Revisions& revisions, const TargetFolder& folder, IFlowUi& ui,
                                        std::vector<FileFailure>& unwrittenFiles) = 0;
    // Releases every loaded document.
    virtual void ClearState() = 0;
};

struct FlowOptions {
    std::string programPath;
    bool silent = false;
    // How long a finished target folder stays on screen.
    std::chrono::milliseconds folderPause{1000};
};

struct FlowResult {
    bool packageRead = false;
    // False when any file, in any folder, could not be written.
    bool allFilesWritten = true;
    // False when a folder, a file in it or the revisions could not be read.
    bool everythingRead = true;
    // Totals over every folder revised, chosen ones included.
    std::size_t folders = 0;
    std::size_t filesWritten = 0;
    std::uint64_t stringsChanged = 0;
    std::size_t filesNotWritten = 0;
};

FlowResult RunMainFlow(const FlowOptions& options, IFlowCore& core, IFlowUi& ui);

// LinguaPatch's exit code, console and window alike: 0 when the package was
// read, at least one folder revised, every folder and file read and every
// file written, 1 otherwise, so a script that runs an
// exported package learns that the installation was not fully revised.
int ExitCode(const FlowResult& result);

} // namespace lingua::reviser
