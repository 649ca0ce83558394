#include "platform/FolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

bool Lock(int handle, int operation)
{
    int result = 0;
    while ((result = flock(handle, operation)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

int OpenFolder(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

FolderLock::FolderLock(const std::string& folder)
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
        if (Lock(above, LOCK_SH))
            m_handles.push_back(above);
        else
            ::close(above);
    }
    const int own = OpenFolder(resolved);
    if (own < 0)
        return;
    m_handles.push_back(own);
    m_held = Lock(own, LOCK_EX);
}

FolderLock::~FolderLock()
{
    for (auto handle = m_handles.rbegin(); handle != m_handles.rend(); ++handle)
        ::close(*handle); // releases its lock
}

} // namespace lingua::platform
