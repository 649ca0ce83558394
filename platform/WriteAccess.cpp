#include "platform/WriteAccess.h"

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
    struct stat status {};
    if (fstatat(folderHandle, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISREG(status.st_mode))
        return S_ISLNK(status.st_mode) ? EPERM : EINVAL;
    if (faccessat(folderHandle, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    if (faccessat(folderHandle, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error == EACCES && status.st_uid == geteuid())
        return 0;
    return error;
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
