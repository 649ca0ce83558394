#pragma once
// Takes the revision document and the folder-list text out of a reviser
// package (normally LinguaPatch's own program file).

#include <chrono>
#include <string>

namespace lingua::reviser {

struct PackageReadOptions {
    // Wait before the one retry when the file is in use by another opener.
    std::chrono::milliseconds inUseRetryDelay{1000};
};

// Fills revisionDocument (emptied first) and folderListText (assigned only on
// success) from the package at programPath. False when the file cannot be
// opened, is no package, or its offsets or texts do not lie inside the file.
// Every failure writes its "revise! ..." line to the debug output.
bool ReadPackage(const std::string& programPath, std::string& revisionDocument, std::string& folderListText,
                 const PackageReadOptions& options = {});

} // namespace lingua::reviser
