#pragma once
// Serialises the revisions of one folder between processes: two reviser
// packages run at once on the same installation would each load the files,
// change them and write them back, and the later writer would throw away the
// earlier one's changes. The lock is advisory, taken on the folder itself
// (no lock file is left behind), held by the process and released by the
// system when the process ends, however it ends.
//
// A run locks each folder whose language files it revises, from reading them
// to saving them, and nothing else: no folder above, so that no one who may
// merely open "/" or "/opt" can hold every run up.

#include <chrono>
#include <functional>
#include <string>

namespace lingua::platform {

// Longer than any run takes on a folder; a lock held longer belongs to a
// run that waits for something else (or to anyone who may open the folder).
inline constexpr std::chrono::milliseconds kFolderLockWait = std::chrono::seconds(60);

// The wait LINGUA_LOCK_WAIT (whole seconds) asks for, else kFolderLockWait.
std::chrono::milliseconds FolderLockWait(const char* setting);

class FolderLock {
public:
    // Locks the open folder `folderHandle` exclusively, waiting while
    // another holder has it until `deadline`; `onWaiting` is called once when
    // it has to wait at all. A folder that cannot be locked (a file system
    // without locks) is revised without one.
    FolderLock(int folderHandle, std::chrono::steady_clock::time_point deadline,
               const std::function<void()>& onWaiting = {});
    // The same for the folder at `path`, waiting at most `maxWait`.
    explicit FolderLock(const std::string& path, std::chrono::milliseconds maxWait = kFolderLockWait,
                        const std::function<void()>& onWaiting = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_held; }
    // Another holder kept the lock until the deadline; nothing is held.
    bool Busy() const { return m_busy; }

private:
    void Take(int handle);

    int m_handle = -1; // an open file of its own: closing it releases the lock
    bool m_held = false;
    bool m_busy = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::function<void()> m_onWaiting;
};

} // namespace lingua::platform
