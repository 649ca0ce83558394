/*
 * Drives one LinguaPatch run through IFlowCore and IFlowUi. It reads the package, revises each
 * discovered folder with a report entry and an optional pause, and shows the report. It then
 * revises folders the user picks until they decline or cancel. Count folds each folder into the
 * FlowResult totals and flags, which ExitCode reduces to 0 or 1. ClearState and FlowFinished run
 * last on both paths.
 */
#include "reviser/MainFlow.h"

#include "common/TextCodec.h"
#include "reviser/CommandLine.h"
#include "reviser/UpdateReport.h"

#include <thread>

namespace lingua::reviser {

namespace {

void Count(FlowResult& result, const FolderCounts& counts, const std::vector<FileFailure>& unwritten)
{
    result.folders += 1;
    result.filesWritten += counts.filesWritten;
    result.stringsChanged += counts.stringsChanged;
    result.filesNotWritten += unwritten.size();
    // One unwritten file anywhere clears allFilesWritten for the whole run, and nothing sets it
    // back.
    if (!unwritten.empty())
        result.allFilesWritten = false;
    if (counts.problems.Any())
        result.everythingRead = false;
}

} // namespace

FlowResult RunMainFlow(const FlowOptions& options, IFlowCore& core, IFlowUi& ui)
{
    FlowResult result;
    std::string document;
    std::string folderList;
    result.packageRead = core.ReadPackage(options.programPath, document, folderList);
    if (!result.packageRead) {
        // Shown in silent mode too: nothing was revised and the user must know.
        ui.ShowFormatError(ApplicationName(options.programPath));
    } else {
        // The document is parsed once here, and the same Revisions serve every folder, chosen
        // folders included.
        const std::vector<TargetFolder> folders = core.FindTargetFolders(folderList);
        const Revisions revisions = core.ReadRevisions(document);

        std::u16string report;
        for (const TargetFolder& folder : folders) {
            std::vector<FileFailure> unwritten;
            const FolderCounts counts = core.ApplyRevisions(revisions, folder, ui, unwritten);
            Count(result, counts, unwritten);
            AppendFolderToReport(report, folder.label, Utf8ToUtf16(folder.path), unwritten, counts.problems);
            // A zero pause skips the sleep entirely.
            if (options.folderPause.count() > 0)
                std::this_thread::sleep_for(options.folderPause);
        }
        if (folders.empty()) {
            // Nothing was revised; the report must not read like success.
            report = kNoTargetFolder;
        }
        ui.ShowReport(report);

        // Silent runs never ask; chosen folders are counted but not added to the report that has
        // already been shown.
        while (!options.silent && ui.AskAnotherFolder()) {
            ui.HideWindow();
            const std::string folder = ui.ChooseFolder();
            // An empty choice ends the loop before ShowWindow, so the window is not shown again.
            if (folder.empty())
                break; // the window stays hidden to the end
            ui.ShowWindow();
            std::vector<FileFailure> unwritten;
            Count(result, core.ApplyRevisions(revisions, {folder, u""}, ui, unwritten), unwritten);
        }
    }
    core.ClearState();
    ui.FlowFinished();
    return result;
}

int ExitCode(const FlowResult& result)
{
    // Example: a read package with two folders and one unwritable file gives 1, and finding zero
    // folders also gives 1.
    return result.packageRead && result.folders > 0 && result.allFilesWritten && result.everythingRead ? 0 : 1;
}

} // namespace lingua::reviser
