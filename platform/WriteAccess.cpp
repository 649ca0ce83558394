#include "platform/WriteAccess.h"

#include "platform/FileAttributes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

int FolderWriteError(const std::string& folder)
{
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool FolderOwnedByUser(const std::string& folder)
{
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

int ReplaceAccessErrorAt(int folderHandle, const std::string& name)
{
    // In the order the writer meets them, so that a look names the reason a
    // run would give: the file first (an immutable one refuses even root),
    // then the folder the new file goes into, then the rename over the old.
    struct stat status {};
    if (fstatat(folderHandle, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISREG(status.st_mode))
        return S_ISLNK(status.st_mode) ? EPERM : EINVAL;
    const uid_t self = geteuid();
    if (const int error = WritableFileErrorAt(folderHandle, name)) {
        // A read-only file its owner (or root) may change gets its write bit
        // for a second attempt.
        if (error != EACCES || (self != 0 && self != status.st_uid))
            return error;
    }
    struct stat folder {};
    if (fstat(folderHandle, &folder) != 0)
        return errno;
    if (faccessat(folderHandle, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    // In a sticky folder only the file's owner, the folder's owner or root
    // may put another file in its place, whoever may write the file itself.
    if ((folder.st_mode & S_ISVTX) != 0 && self != 0 && self != status.st_uid && self != folder.st_uid)
        return EPERM;
    return 0;
}

int ReplaceAccessError(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return errno;
    const std::string file = resolved;
    const std::string folder = file.substr(0, file.rfind('/') + 1);
    // The new bytes go into a temporary file beside the old one.
    if (const int error = FolderWriteError(folder))
        return error;
    if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0)
        return 0;
    const int error = errno;
    // A read-only file of our own gets its write bit for the retry.
    struct stat status {};
    if (error == EACCES && stat(file.c_str(), &status) == 0 && status.st_uid == geteuid())
        return 0;
    return error;
}

} // namespace lingua::platform
