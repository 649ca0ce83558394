/*
 * Previews a run by calling ApplyRevisions in Preview mode on each folder, reusing one
 * ApplierState. For each folder it collects the files that would change and the read problems, and
 * across all folders it records which entries matched. DryRunText renders the result as indented
 * lines per folder, then the keys that nothing matched, then the totals line a run prints. Only
 * files that could be written count toward those totals.
 */
#include "reviser/DryRun.h"

#include "common/TextCodec.h"
#include "reviser/PackageDescription.h"
#include "reviser/RevisionEntries.h"
#include "reviser/UpdateReport.h"

#include <cstring>
#include <set>

namespace lingua::reviser {

namespace {

std::string Counted(std::uint64_t count, const char* one, const char* many)
{
    // Picks the singular noun for exactly 1: Counted(1, ...) gives "1 string would change", while
    // Counted(0, ...) gives "0 strings would change".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

DryRunResult DryRunRevisions(const std::string& revisionDocument, const std::vector<TargetFolder>& folders)
{
    DryRunResult result;
    const Revisions revisions = ReadRevisions(revisionDocument);
    if (!revisions.parsed)
        return result;
    result.parsed = true;
    const std::vector<RevisionEntry>& entries = revisions.entries;
    // One flag per entry, ORed over every folder, so an entry counts as matched when any folder
    // matched it.
    std::vector<bool> matchedAnywhere(entries.size(), false);

    ApplierState state;
    for (const TargetFolder& folder : folders) {
        const ApplyOutcome outcome =
            ApplyRevisions(revisions, state, folder.path, folder.label, MatchMethod::Indexed, ApplyMode::Preview);
        PreviewFolder preview{folder, {}, {}};
        for (const ChangedFile& file : outcome.changedFiles)
            preview.files.push_back({file.path, file.changedStrings, file.refusal});
        preview.problems.folderFound = outcome.folderFound;
        preview.problems.unreadable = outcome.unreadableFiles;
        preview.problems.linksPassedOver = outcome.linksPassedOver;
        // Both bounds are checked, so an outcome with fewer or more flags than there are entries
        // cannot index past either vector.
        for (std::size_t e = 0; e < outcome.entryMatched.size() && e < matchedAnywhere.size(); ++e)
            matchedAnywhere[e] = matchedAnywhere[e] || outcome.entryMatched[e];
        result.folders.push_back(std::move(preview));
        // Cleared after each folder so that documents loaded for one folder are not carried into
        // the next.
        state.Clear();
    }
    // A key is listed once, and only when no entry with it matched.
    std::set<std::string> matchedKeys;
    // Keys are judged per key, not per entry: when two entries share key "K" and only one of them
    // matched, "K" still stays off the list.
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (entries[e].hasKey && matchedAnywhere[e])
            matchedKeys.insert(entries[e].key);
    std::set<std::string> listed;
    // The listed set keeps duplicates out, while the output order follows the entries' order in
    // the document.
    for (const RevisionEntry& entry : entries)
        if (entry.hasKey && !matchedKeys.count(entry.key) && listed.insert(entry.key).second)
            result.unmatchedKeys.push_back(entry.key);
    return result;
}

std::string DryRunText(const DryRunResult& result)
{
    std::string text;
    std::size_t writable = 0;
    std::size_t blocked = 0;
    std::uint64_t strings = 0;
    for (const PreviewFolder& folder : result.folders) {
        text += ShownText(Utf16ToUtf8(FolderStartedText(folder.folder.path, folder.folder.label))) + "\n";
        // What a run's report would say under the folder, in its words.
        if (!folder.problems.folderFound)
            text += "    Folder not found\n";
        for (const FileFailure& unread : folder.problems.unreadable)
            text += "    Could not be read: " + ShownText(unread.path) + " (" + ShownText(unread.reason) + ")\n";
        for (const FileFailure& link : folder.problems.linksPassedOver)
            text += std::string("    ") + kLinkPassedOver + ShownText(link.path) + " (" + link.reason + ")\n";
        // A missing folder has already said so above, so it gets no extra "nothing to rewrite"
        // line.
        if (folder.files.empty() && folder.problems.folderFound)
            text += "    nothing to rewrite\n";
        for (const PreviewFile& file : folder.files) {
            text += "    " + ShownText(file.path) + ": " +
                    Counted(file.changedStrings, "string would change", "strings would change");
            // A refused file is shown with its reason but left out of the writable count and the
            // string total, so the totals match what a run would write.
            if (!file.refusal.empty()) {
                text += " (cannot be written: " + ShownText(file.refusal) + ")";
                ++blocked;
            } else {
                ++writable;
                strings += file.changedStrings;
            }
            text += "\n";
        }
    }
    // An empty folder list prints this line, and the totals line still follows with zero folders.
    if (result.folders.empty())
        text += "No target folder found\n";
    if (!result.unmatchedKeys.empty()) {
        text += "Matched nothing anywhere:\n";
        for (const std::string& key : result.unmatchedKeys)
            text += "    " + ShownText(key) + "\n";
    }
    return text + TotalsLine(result.folders.size(), writable, strings, blocked, true);
}

} // namespace lingua::reviser
