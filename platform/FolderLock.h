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

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace lingua::platform {

// Longer than any run takes on a folder; a lock held longer belongs to a
// run that waits for something else (or to anyone who may open the folder).
inline constexpr std::chrono::milliseconds kFolderLockWait = std::chrono::seconds(60);

// The wait LINGUA_LOCK_WAIT (whole seconds) asks for, else kFolderLockWait.
std::chrono::milliseconds FolderLockWait(const char* setting);

class FolderLock {
public:
    // Waits until no other process holds the lock of `folder` or of a folder
    // above or below it, at most `maxWait`; `onWaiting` is called once when
    // it has to wait at all. A folder that cannot be opened or locked (a file
    // system without locks) is revised without one; a folder above it that
    // cannot be opened is passed over.
    explicit FolderLock(const std::string& folder, std::chrono::milliseconds maxWait = kFolderLockWait,
                        const std::function<void()>& onWaiting = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_held; }
    // Another holder kept the lock for all of `maxWait`; nothing is held.
    bool Busy() const { return m_busy; }

private:
    bool Take(int handle, int operation);
    void Release();

    std::vector<int> m_handles; // the folders above, root first, then the folder itself
    bool m_held = false;
    bool m_busy = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::function<void()> m_onWaiting;
};

} // namespace lingua::platform
