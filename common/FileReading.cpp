#include "common/FileReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lingua {

namespace {

// Reads until `bytes` is full or the file ends; false on a read error.
bool ReadInto(int fd, std::string& bytes, std::size_t& filled)
{
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

bool TooLarge()
{
    errno = EFBIG;
    return false;
}

bool ReadAll(int fd, std::string& bytes, std::uint64_t maxBytes, std::size_t size)
{
    bytes.resize(size);
    std::size_t filled = 0;
    if (!ReadInto(fd, bytes, filled))
        return false;
    // A file that grows while it is read is held to the same limit. The
    // probe for more reads into a byte of its own, so that the usual file,
    // which ends where fstat said, is not copied into a larger buffer.
    while (filled == bytes.size()) {
        char probe;
        const ssize_t got = ::read(fd, &probe, 1);
        if (got < 0)
            return false;
        if (got > 0 && filled == maxBytes)
            return TooLarge();
        if (got == 0)
            break;
        bytes.push_back(probe);
        ++filled;
        const std::uint64_t room = maxBytes - filled;
        bytes.resize(filled + static_cast<std::size_t>(std::min<std::uint64_t>(room, 65536)));
        if (!ReadInto(fd, bytes, filled))
            return false;
    }
    bytes.resize(filled);
    return true;
}

bool ReadOpenFile(int fd, std::string& bytes, std::uint64_t maxBytes)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return TooLarge();
    try {
        return ReadAll(fd, bytes, maxBytes, static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        bytes = std::string();
        errno = ENOMEM;
        return false;
    } catch (const std::length_error&) {
        bytes = std::string();
        errno = ENOMEM;
        return false;
    }
}

// Closes `fd` and keeps the errno of what went before.
void CloseKeepingErrno(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
}

} // namespace

std::string LanguageFileProblemText(int problem)
{
    return problem == EFBIG ? "too large" : std::generic_category().message(problem);
}

bool ReadWholeFileAt(int folderHandle, const std::string& name, std::string& bytes, std::uint64_t maxBytes,
                     FileIdentity& identity)
{
    bytes.clear();
    const int fd = ::openat(folderHandle, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (ok)
        identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                    static_cast<std::uint64_t>(info.st_nlink)};
    ok = ok && ReadOpenFile(fd, bytes, maxBytes);
    CloseKeepingErrno(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes)
{
    bytes.clear();
    // Non-blocking, so that opening a pipe does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool ok = ReadOpenFile(fd, bytes, maxBytes);
    CloseKeepingErrno(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace lingua
