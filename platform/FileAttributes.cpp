/*
 * Reads and writes a file's permission bits as a read-only flag plus the raw mode, either by path
 * or relative to an open folder handle. The folder-relative forms act only while the name is still
 * the expected regular file (same device and inode), and they never follow a link. The writability
 * checks combine the system's access answer with the owner-write bit.
 */
#include "platform/FileAttributes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

bool ReadFileAttributes(const std::string& path, FileAttributes& attributes)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    attributes.native = info.st_mode & 07777;
    // Read-only means only that the owner-write bit is clear; group and other write bits do not
    // count.
    attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
    return true;
}

bool WriteFileAttributes(const std::string& path, const FileAttributes& attributes)
{
    mode_t mode = attributes.native & 07777;
    // Only the owner-write bit follows readOnly; every other bit comes from native unchanged.
    mode = attributes.readOnly ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return chmod(path.c_str(), mode) == 0;
}

namespace {

bool IsFileRead(const struct stat& info, const FileIdentity& read)
{
    // Identity is device plus inode, so a file that was replaced under the same name no longer
    // matches.
    return S_ISREG(info.st_mode) &&
           FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)} == read;
}

// The file `read` itself, opened without following a link and without
// waiting on a pipe; -1 otherwise.
int OpenFileRead(int folderHandle, const std::string& name, const FileIdentity& read)
{
    // O_NONBLOCK keeps a FIFO at that name from blocking the open; the identity check then rejects
    // it.
    const int fd = ::openat(folderHandle, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (fstat(fd, &info) != 0 || !IsFileRead(info, read))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool ReadFileAttributesAt(int folderHandle, const std::string& name, const FileIdentity& read,
                          FileAttributes& attributes)
{
    struct stat info {};
    if (fstatat(folderHandle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !IsFileRead(info, read))
        return false;
    attributes.native = info.st_mode & 07777;
    attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
    return true;
}

bool WriteFileAttributesAt(int folderHandle, const std::string& name, const FileIdentity& read,
                           const FileAttributes& attributes)
{
    const int fd = OpenFileRead(folderHandle, name, read);
    if (fd < 0)
        return false;
    mode_t mode = attributes.native & 07777;
    mode = attributes.readOnly ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    // fchmod on the checked handle changes the file that was checked, even if the name is swapped
    // afterwards.
    const bool changed = fchmod(fd, mode) == 0;
    ::close(fd);
    return changed;
}

int WritableFileErrorAt(int folderHandle, const std::string& name)
{
    struct stat info {};
    if (fstatat(folderHandle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // A directory, link or other entry that is not a regular file gives EINVAL.
    if (!S_ISREG(info.st_mode))
        return EINVAL;
    // The system's own answer first: an immutable file refuses even root.
    if (faccessat(folderHandle, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // Even when faccessat allows writing, e.g. for root, a clear owner-write bit still counts as
    // read-only and gives EACCES.
    return (info.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
}

bool IsWritableFileAt(int folderHandle, const std::string& name)
{
    return WritableFileErrorAt(folderHandle, name) == 0;
}

bool IsWritableFile(const std::string& path)
{
    FileAttributes attributes;
    // A missing file (ENOENT) counts as writable; any other stat failure does not.
    if (!ReadFileAttributes(path, attributes))
        return errno == ENOENT;
    // Both the owner-write bit and access's W_OK answer must allow writing.
    return !attributes.readOnly && access(path.c_str(), W_OK) == 0;
}

} // namespace lingua::platform
