#pragma once
// The one way both programs read a whole file: language files, settings,
// registry and version files, program images.

#include <cstdint>
#include <limits>
#include <string>

namespace lingua {

// Far more than any settings file or program image, far less than memory.
constexpr std::uint64_t kMaxWholeFileBytes = 64ull << 20;
// Language files are as large as their application makes them.
constexpr std::uint64_t kNoFileSizeLimit = std::numeric_limits<std::uint64_t>::max();

// The bytes of the regular file at `path`; false when it cannot be opened or
// read, is no regular file (a pipe would wait for a writer, a device never
// end) or holds more than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes = kMaxWholeFileBytes);

// Which file was read: a later write may replace exactly this file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The same for the entry `name` of the open folder `folderHandle`, which is
// never followed when it is a link; `identity` gets the file read.
bool ReadWholeFileAt(int folderHandle, const std::string& name, std::string& bytes, std::uint64_t maxBytes,
                     FileIdentity& identity);

} // namespace lingua
