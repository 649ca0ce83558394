#pragma once
// What tells that a file changed on disk since it was read: where it lies,
// its size and when it was last written. Equal stamps: the same file.

#include <cstdint>
#include <string>

namespace lingua::platform {

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modifiedNanoseconds == other.modifiedNanoseconds && changedNanoseconds == other.changedNanoseconds;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at `path` (links followed); `exists` false when
// nothing can be examined there.
FileStamp StampOf(const std::string& path);

} // namespace lingua::platform
