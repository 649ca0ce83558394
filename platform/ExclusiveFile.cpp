/*
 * Opens a file read-only under an exclusive, non-waiting flock, reads it at given offsets, and
 * maps it whole for reading. The mapping takes its size and descriptor from an open ExclusiveFile.
 */
#include "platform/ExclusiveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

ExclusiveFile::~ExclusiveFile()
{
    Close();
}

bool ExclusiveFile::Open(const std::string& path, int& error)
{
    // Opening again first releases any file held before.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another holder has the lock; it becomes kErrorFileInUse, the code a
        // sharing violation gives.
        error = errno == EWOULDBLOCK ? kErrorFileInUse : errno;
        ::close(fd);
        return false;
    }
    m_fd = fd;
    error = 0;
    return true;
}

void ExclusiveFile::Close()
{
    if (m_fd >= 0) {
        // flock is advisory, so it keeps out only other openers that also take flock.
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

bool ExclusiveFile::Size(std::uint64_t& size) const
{
    struct stat info {};
    if (m_fd < 0 || fstat(m_fd, &info) != 0)
        return false;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool ExclusiveFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const
{
    auto* out = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t got = pread(m_fd, out, length, static_cast<off_t>(offset));
        // A read interrupted by a signal is retried; reaching end of file before length bytes are
        // read is a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

ReadOnlyMapping::~ReadOnlyMapping()
{
    Unmap();
}

bool ReadOnlyMapping::Map(const ExclusiveFile& file)
{
    Unmap();
    std::uint64_t size = 0;
    // A size of zero cannot be mapped, and a size above SIZE_MAX cannot be a view's length.
    if (!file.Size(size) || size == 0 || size > SIZE_MAX)
        return false;
    void* view = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.NativeHandle(), 0);
    if (view == MAP_FAILED)
        return false;
    m_data = static_cast<const unsigned char*>(view);
    m_size = static_cast<std::size_t>(size);
    return true;
}

void ReadOnlyMapping::Unmap()
{
    if (m_data) {
        munmap(const_cast<unsigned char*>(m_data), m_size);
        m_data = nullptr;
        m_size = 0;
    }
}

} // namespace lingua::platform
