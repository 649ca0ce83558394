/*
 * Gives execute permission wherever read permission is set.
 */
#include "platform/Executable.h"

#include <sys/stat.h>

namespace lingua::platform {

bool MakeExecutable(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    const mode_t mode = info.st_mode & 07777;
    // Read bits shifted right by two land on execute bits: 0644 becomes 0755.
    const mode_t wanted = mode | ((mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2);
    return wanted == mode || ::chmod(path.c_str(), wanted) == 0;
}

} // namespace lingua::platform
