#include "reviser/DryRun.h"

#include "common/CXmlDoc.h"
#include "common/TextCodec.h"
#include "platform/WriteAccess.h"
#include "reviser/PackageDescription.h"
#include "reviser/RevisionEntries.h"
#include "reviser/UpdateReport.h"

#include <cstring>

namespace lingua::reviser {

namespace {

std::string Counted(std::uint64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

DryRunResult DryRunRevisions(const std::string& revisionDocument, const std::vector<TargetFolder>& folders)
{
    DryRunResult result;
    CXmlDoc document;
    if (!document.Parse(revisionDocument))
        return result;
    result.parsed = true;
    const std::vector<RevisionEntry> entries = ReadRevisionEntries(document);
    std::vector<bool> matchedAnywhere(entries.size(), false);

    ApplierState state;
    for (const TargetFolder& folder : folders) {
        const ApplyOutcome outcome = ApplyRevisions(revisionDocument, state, folder.path, folder.label,
                                                    MatchMethod::Indexed, ApplyMode::Preview);
        PreviewFolder preview{folder, {}};
        for (const ChangedFile& file : outcome.changedFiles)
            preview.files.push_back({file.path, file.changedStrings, platform::ReplaceAccessError(file.path)});
        for (std::size_t e = 0; e < outcome.entryMatched.size() && e < matchedAnywhere.size(); ++e)
            matchedAnywhere[e] = matchedAnywhere[e] || outcome.entryMatched[e];
        result.folders.push_back(std::move(preview));
        state.Clear();
    }
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (entries[e].hasKey && !matchedAnywhere[e])
            result.unmatchedKeys.push_back(entries[e].key);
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
        if (folder.files.empty())
            text += "    nothing to rewrite\n";
        for (const PreviewFile& file : folder.files) {
            text += "    " + ShownText(file.path) + ": " +
                    Counted(file.changedStrings, "string would change", "strings would change");
            if (file.writeError != 0) {
                text += std::string(" (cannot be written: ") + std::strerror(file.writeError) + ")";
                ++blocked;
            } else {
                ++writable;
                strings += file.changedStrings;
            }
            text += "\n";
        }
    }
    if (!result.unmatchedKeys.empty()) {
        text += "Matched nothing anywhere:\n";
        for (const std::string& key : result.unmatchedKeys)
            text += "    " + ShownText(key) + "\n";
    }
    return text + TotalsLine(result.folders.size(), writable, strings, blocked, true);
}

} // namespace lingua::reviser
