/*
 * Probes paths without reading them and writes a whole file in one go. The probes either open and
 * at once close a handle, or stat the path.
 */
#include "platform/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

int OpenForReadingError(const std::string& path)
{
    // O_NONBLOCK keeps the open of a pipe with no writer from waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int OpenForReadingErrorAt(int folderHandle, const std::string& name)
{
    const int fd = ::openat(folderHandle, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

PathKind KindOfPath(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unreachable;
    if (S_ISREG(info.st_mode))
        return PathKind::RegularFile;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Special;
}

FileResult WriteWholeFile(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return FileResult::FromErrno();
    FileResult result;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        result = FileResult::FromErrno();
    // fclose runs even after a failed write, and its errno is kept only when nothing failed before
    // it.
    if (std::fclose(file) != 0 && result)
        result = FileResult::FromErrno();
    return result;
}

} // namespace lingua::platform
