#pragma once
// Depth-first walk of a folder tree, the one way both programs look for
// language files.

#include <functional>
#include <string>
#include <vector>

namespace lingua::platform {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    // A regular file (or a link to one); pipes and devices are neither, since
    // opening a pipe to read it would wait for a writer.
    bool isFile = false;
};

// All entries of a folder except "." and "..", sorted by name in byte order.
// False when the folder cannot be listed.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// Lists `folder` (a trailing '/' is added when missing), skips every entry
// whose name begins with a dot, walks a subfolder at once before the next
// entry, and calls onFile with folder + name for every regular file. A
// folder link that leads back into a folder on the current path is not
// entered, so every walk ends. Only one folder handle is open at a time.
// False when the top folder cannot be listed.
bool WalkFolder(const std::string& folder, const std::function<void(const std::string& path)>& onFile);

// Appends '/' unless the text already ends in one.
std::string WithTrailingSeparator(std::string folder);

} // namespace lingua::platform
