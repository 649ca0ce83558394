#pragma once
// Serialises the revisions of one folder between processes: two reviser
// packages run at once on the same installation would each load the files,
// change them and write them back, and the later writer would throw away the
// earlier one's changes. The lock is advisory, taken on the folder itself
// (no lock file is left behind), held by the process and released by the
// system when the process ends, however it ends.
//
// A folder's walk reaches its subfolders, so a lock covers the whole tree:
// the folder is locked exclusively and every folder above it shared. A run
// on /opt/q/sub then waits for one on /opt/q and the other way round, while
// runs on /opt/a and /opt/b share /opt and go on side by side. Locks are
// always taken from the root down, so two runs never wait for each other.

#include <string>
#include <vector>

namespace lingua::platform {

class FolderLock {
public:
    // Waits until no other process holds the lock of `folder` or of a folder
    // above or below it. A folder that cannot be opened or locked (a file
    // system without locks) is revised without one; a folder above it that
    // cannot be opened is passed over.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_held; }

private:
    std::vector<int> m_handles; // the folders above, root first, then the folder itself
    bool m_held = false;
};

} // namespace lingua::platform
