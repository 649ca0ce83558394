/*
 * Takes a file's stamp with stat, which follows links, and turns both of its times into
 * nanoseconds.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace lingua::platform {

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat info {};
    // Any failure, such as a missing file or a folder that may not be searched, returns the
    // default stamp with `exists` false.
    if (stat(path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    // Seconds times a billion plus the nanoseconds: 2 s and 5 ns give 2000000005.
    stamp.modifiedNanoseconds =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.changedNanoseconds =
        static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    return stamp;
}

} // namespace lingua::platform
