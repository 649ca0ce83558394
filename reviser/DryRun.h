#pragma once
// What a run would change, found by the applier itself in preview mode:
// the same walk, load and match, without writing anything.

#include "reviser/RevisionApplier.h"
#include "reviser/TargetFolders.h"
#include "reviser/UpdateReport.h"

#include <string>
#include <vector>

namespace lingua::reviser {

struct PreviewFile {
    std::string path;
    std::uint32_t changedStrings = 0;
    std::string refusal; // why a run would not write it, as its report says; empty when it would
};

struct PreviewFolder {
    TargetFolder folder;
    std::vector<PreviewFile> files; // the files a run would rewrite, in load order
    FolderReadProblems problems;    // what a run's report would say under the folder besides
};

struct DryRunResult {
    bool parsed = false; // false: the revision document does not parse
    std::vector<PreviewFolder> folders;
    std::vector<std::string> unmatchedKeys; // keys of the entries that matched nothing in any folder
};

DryRunResult DryRunRevisions(const std::string& revisionDocument, const std::vector<TargetFolder>& folders);

// The lines `--dry-run` prints: each folder ("label: path"), its files with
// the number of strings that would change, the keys that matched nothing,
// then the totals line.
std::string DryRunText(const DryRunResult& result);

} // namespace lingua::reviser
