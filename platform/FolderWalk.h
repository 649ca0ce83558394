#pragma once
// Depth-first walk of a folder tree, the one way both programs look for
// language files.

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "platform/TrustedPath.h"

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

// A regular file a walk found, reachable by handle.
struct FoundFile {
    std::string path;    // as messages name it: the walked folder's path and the entry's name
    SharedFolder folder; // the folder holding the file (for a link: the file it leads to)
    std::string name;    // the file's name in that folder
    dev_t device = 0;
    ino_t inode = 0;
};

// Why a walk that trusts only some links passed one over.
enum class LinkRefusal {
    OwnedByAnother,   // the link, or one on its way, belongs to another user
    InFolderOthersCan // it lies in a folder (below the walked one) another user can write
};

struct WalkCalls {
    std::function<void(const FoundFile&)> onFile;
    // Hears of every folder that could not be listed, the top one included.
    FolderProblem onProblem;
    // A link the walk's trust does not let it follow, which leads to a
    // folder (`toFolder`) or a regular file; a link whose target could not
    // even be looked at counts as one to a folder.
    std::function<void(const std::string& link, bool toFolder, LinkRefusal why)> onLinkPassedOver;
};

// Deeper than any installation; bounds the recursion where the limit on
// open files does not.
inline constexpr int kMaxFolderDepth = 4096;

// Walks folder trees. Each folder and file is reached through the handle of
// the folder it lies in, so a path longer than the system takes does not end
// the walk, and a folder swapped for a link meanwhile leads nowhere. Links
// are followed as `trust` allows, their targets looked up the same way;
// with OwnerOrRoot a link is followed only while every folder it lies in
// below the walked folder can be written by no one but root or this
// process's user (a folder a followed link leads to counts as one of them).
// Within one walk every folder (device and inode) is entered once, so links
// cannot make it go round in circles or fan out; across all walks of one
// walker every file (device and inode) is reported once.
class FolderWalker {
public:
    explicit FolderWalker(LinkTrust trust = LinkTrust::Any, int maxDepth = kMaxFolderDepth)
        : m_trust(trust), m_maxDepth(maxDepth)
    {}

    // Lists `folder` (a trailing '/' is added when missing), skips every
    // entry whose name begins with a dot, walks a subfolder at once before
    // the next entry, and calls onFile with folder + name for every regular
    // file not reported before. onProblem, when given, hears of every folder
    // that could not be listed, the top one included. False when the top
    // folder cannot be listed.
    bool Walk(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
              const FolderProblem& onProblem = {});
    // The same below an open folder, which messages name `shownFolder`.
    bool Walk(const SharedFolder& top, const std::string& shownFolder, const WalkCalls& calls);

private:
    using Identity = std::pair<dev_t, ino_t>;
    // `kept`: this folder and those above it, up to the walked one, are
    // writable only by trusted users.
    bool WalkOpen(const SharedFolder& folder, dev_t device, int depth, bool kept, const std::string& shown,
                  const WalkCalls& calls);
    void EnterFolder(int fd, int depth, bool kept, const std::string& shown, const WalkCalls& calls);

    LinkTrust m_trust;
    int m_maxDepth;
    std::set<Identity> m_foldersThisWalk;
    std::set<Identity> m_files;
};

// One walk with a fresh walker.
bool WalkFolder(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
                const FolderProblem& onProblem = {});

// Appends '/' unless the text already ends in one.
std::string WithTrailingSeparator(std::string folder);

} // namespace lingua::platform
