/*
 * Reads and replaces small files that must belong to the effective user. Reading opens without
 * following links and checks type and owner on the open handle; replacing checks the owner with
 * lstat, then passes the bytes to ReplaceFileContents with mode 0600.
 */
#include "platform/UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileReplacer.h"

namespace lingua::platform {

FileResult ReadUserFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    // O_NOFOLLOW makes a link at `path` fail the open instead of being read through.
    const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return FileResult::FromErrno();
    struct stat status {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(handle);
        return FileResult::Failed(EINVAL);
    }
    if (status.st_uid != geteuid()) {
        close(handle);
        return FileResult::OwnedByAnotherUser();
    }
    // The buffer is sized from fstat, so a file that grows meanwhile is read only up to that size.
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(handle, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const FileResult failed = FileResult::FromErrno();
            close(handle);
            bytes.clear();
            return failed;
        }
        if (got == 0)
            break; // cut short meanwhile: what is there is read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    close(handle);
    return {};
}

FileResult ReplaceUserFile(const std::string& path, std::string_view bytes)
{
    struct stat status {};
    // A missing file passes on; lstat judges a link by its own owner.
    if (lstat(path.c_str(), &status) == 0 && status.st_uid != geteuid())
        return FileResult::OwnedByAnotherUser();
    return ReplaceFileContents(path, bytes, 0600);
}

} // namespace lingua::platform
