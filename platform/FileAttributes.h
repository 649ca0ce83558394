#pragma once
// The read-only attribute of a file. On Linux it is the owner-write
// permission bit: a file without it counts as read-only, whoever runs.

#include <string>

namespace lingua::platform {

struct FileAttributes {
    bool readOnly = false;
    unsigned int native = 0; // the platform's whole attribute value (st_mode here)
};

// False when the file does not exist or cannot be examined.
bool ReadFileAttributes(const std::string& path, FileAttributes& attributes);
// Sets the attributes as read, with readOnly applied on top of `native`.
bool WriteFileAttributes(const std::string& path, const FileAttributes& attributes);

// Whether the file could be opened for writing in place: not read-only and
// writable for this process. True for a file that does not exist.
bool IsWritableFile(const std::string& path);

} // namespace lingua::platform
