#pragma once
// Depth-first walk of a folder tree, the one way both programs look for
// language files.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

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

// A folder that could not be listed, and the system's error number.
using FolderProblem = std::function<void(const std::string& folder, int error)>;

// Walks folder trees. Each folder is listed through a handle opened relative
// to its parent's, so a path longer than the system takes does not end the
// walk. Within one walk every folder (device and inode) is entered once, so
// links cannot make it go round in circles or fan out; across all walks of
// one walker every file is reported once.
class FolderWalker {
public:
    // Lists `folder` (a trailing '/' is added when missing), skips every
    // entry whose name begins with a dot, walks a subfolder at once before
    // the next entry, and calls onFile with folder + name for every regular
    // file not reported before. onProblem, when given, hears of every folder
    // that could not be listed, the top one included. False when the top
    // folder cannot be listed.
    bool Walk(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
              const FolderProblem& onProblem = {});

private:
    using Identity = std::pair<dev_t, ino_t>;
    bool WalkOpen(int folderHandle, dev_t device, int depth, const std::string& folder,
                  const std::function<void(const std::string&)>& onFile, const FolderProblem& onProblem);

    std::set<Identity> m_foldersThisWalk;
    std::set<Identity> m_files;
};

// One walk with a fresh walker.
bool WalkFolder(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
                const FolderProblem& onProblem = {});

// Appends '/' unless the text already ends in one.
std::string WithTrailingSeparator(std::string folder);

} // namespace lingua::platform
