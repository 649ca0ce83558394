#pragma once
// Serialises the revisions of one folder between processes: two reviser
// packages run at once on the same installation would each load the files,
// change them and write them back, and the later writer would throw away the
// earlier one's changes. The lock is advisory, taken on the folder itself
// (no lock file is left behind), held by the process and released by the
// system when the process ends, however it ends.

#include <string>

namespace lingua::platform {

class FolderLock {
public:
    // Waits until no other process holds the lock of `folder`. A folder that
    // cannot be opened or locked (a file system without locks) is revised
    // without one.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace lingua::platform
