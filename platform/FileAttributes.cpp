#include "platform/FileAttributes.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

bool ReadFileAttributes(const std::string& path, FileAttributes& attributes)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    attributes.native = info.st_mode & 07777;
    attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
    return true;
}

bool WriteFileAttributes(const std::string& path, const FileAttributes& attributes)
{
    mode_t mode = attributes.native & 07777;
    mode = attributes.readOnly ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return chmod(path.c_str(), mode) == 0;
}

bool IsWritableFile(const std::string& path)
{
    FileAttributes attributes;
    if (!ReadFileAttributes(path, attributes))
        return errno == ENOENT;
    return !attributes.readOnly && access(path.c_str(), W_OK) == 0;
}

} // namespace lingua::platform
