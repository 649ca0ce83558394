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

// The folder's path without links, "." or "..", so that every run names
// the folders above it alike; empty when it cannot be resolved.
std::string ResolvedFolder(const std::string& folder)
{
    char* resolved = realpath(folder.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string path = resolved;
    std::free(resolved);
    return path;
}

constexpr auto kPollInterval = std::chrono::milliseconds(50);

int OpenFolder(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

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
bool FolderLock::Take(int handle, int operation)
{
    for (;;) {
        if (flock(handle, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return false;
        if (std::chrono::steady_clock::now() >= m_deadline) {
            m_busy = true;
            return false;
        }
        if (m_onWaiting)
            std::exchange(m_onWaiting, nullptr)();
        std::this_thread::sleep_for(kPollInterval);
    }
}

void FolderLock::Release()
{
    for (auto handle = m_handles.rbegin(); handle != m_handles.rend(); ++handle)
        ::close(*handle); // releases its lock
    m_handles.clear();
}

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds maxWait,
                       const std::function<void()>& onWaiting)
    : m_deadline(std::chrono::steady_clock::now() + maxWait), m_onWaiting(onWaiting)
{
    const std::string resolved = ResolvedFolder(folder);
    if (resolved.empty())
        return;
    // "/opt/q/sub": "/", "/opt", "/opt/q" shared.
    for (std::size_t slash = 0; slash != std::string::npos && slash + 1 < resolved.size();
         slash = resolved.find('/', slash + 1)) {
        const int above = OpenFolder(slash == 0 ? std::string("/") : resolved.substr(0, slash));
        if (above < 0)
            continue;
        if (Take(above, LOCK_SH))
            m_handles.push_back(above);
        else
            ::close(above);
        if (m_busy) {
            Release();
            return;
        }
    }
    const int own = OpenFolder(resolved);
    if (own < 0)
        return;
    m_handles.push_back(own);
    m_held = Take(own, LOCK_EX);
    if (m_busy)
        Release();
}

FolderLock::~FolderLock()
{
    Release();
}

} // namespace lingua::platform
