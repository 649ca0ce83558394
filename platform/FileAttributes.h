#pragma once
// The read-only attribute of a file. On Linux it is the owner-write
// permission bit: a file without it counts as read-only, whoever runs.

#include <string>

#include "common/FileReading.h"

namespace lingua::platform {

struct FileAttributes {
    bool readOnly = false;
    unsigned int native = 0; // the platform's whole attribute value (st_mode here)
};

// False when the file does not exist or cannot be examined.
bool ReadFileAttributes(const std::string& path, FileAttributes& attributes);
// Sets the attributes as read, with readOnly applied on top of `native`.
bool WriteFileAttributes(const std::string& path, const FileAttributes& attributes);

// The same for the regular file `name` of an open folder while it is the
// file `read`, never through a link: it is changed through its own handle.
bool ReadFileAttributesAt(int folderHandle, const std::string& name, const FileIdentity& read,
                          FileAttributes& attributes);
bool WriteFileAttributesAt(int folderHandle, const std::string& name, const FileIdentity& read,
                           const FileAttributes& attributes);
// IsWritableFile for that file; false when it is missing.
bool IsWritableFileAt(int folderHandle, const std::string& name);
// Why that file cannot be written: 0 when it can, EACCES when it is read-only
// or not this process's to write, EPERM when it is immutable, ENOENT, ...
int WritableFileErrorAt(int folderHandle, const std::string& name);

// Whether the file could be opened for writing in place: not read-only and
// writable for this process. True for a file that does not exist.
bool IsWritableFile(const std::string& path);

} // namespace lingua::platform
