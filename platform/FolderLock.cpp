#include "platform/FolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace lingua::platform {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

} // namespace

std::chrono::milliseconds FolderLockWait(const char* setting)
{
    if (!setting || !*setting)
        return kFolderLockWait;
    char* end = nullptr;
    const long seconds = std::strtol(setting, &end, 10);
    if (*end != '\0' || seconds < 0 || seconds > 24 * 3600)
        return kFolderLockWait;
    return std::chrono::seconds(seconds);
}

// Polls rather than blocks, so that the wait has an end.
void FolderLock::Take(int handle)
{
    if (handle < 0)
        return;
    m_handle = handle;
    for (;;) {
        if (flock(m_handle, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return;
        if (std::chrono::steady_clock::now() >= m_deadline) {
            m_busy = true;
            ::close(std::exchange(m_handle, -1));
            return;
        }
        if (m_onWaiting)
            std::exchange(m_onWaiting, nullptr)();
        std::this_thread::sleep_for(kPollInterval);
    }
}

FolderLock::FolderLock(int folderHandle, std::chrono::steady_clock::time_point deadline,
                       const std::function<void()>& onWaiting)
    : m_deadline(deadline), m_onWaiting(onWaiting)
{
    // A lock belongs to an open file: one of its own, so that it goes with
    // this object and not with the folder's handle.
    Take(::openat(folderHandle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderLock::FolderLock(const std::string& path, std::chrono::milliseconds maxWait,
                       const std::function<void()>& onWaiting)
    : m_deadline(std::chrono::steady_clock::now() + maxWait), m_onWaiting(onWaiting)
{
    Take(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderLock::~FolderLock()
{
    if (m_handle >= 0)
        ::close(m_handle); // releases its lock
}

} // namespace lingua::platform
