#pragma once
// The one way both programs read a whole file: language files, settings,
// registry and version files, program images.

#include <cstdint>
#include <limits>
#include <string>

namespace lingua {

// Far more than any settings file or program image, far less than memory.
constexpr std::uint64_t kMaxWholeFileBytes = 64ull << 20;
// A language file is text for people: the largest application's texts in
// every language fit many times over. A larger file (a sparse file of many
// gigabytes, say) is refused before anything is allocated for it.
constexpr std::uint64_t kMaxLanguageFileBytes = 128ull << 20;
// How reports name a language file that is too large to read: "too large"
// for EFBIG, the system's text for ENOMEM.
std::string LanguageFileProblemText(int problem);
// For callers that set no limit of their own.
constexpr std::uint64_t kNoFileSizeLimit = std::numeric_limits<std::uint64_t>::max();

// The bytes of the regular file at `path`; false when it cannot be opened or
// read, is no regular file (a pipe would wait for a writer, a device never
// end) or holds more than `maxBytes`. After false, errno tells why: EFBIG
// for a file over `maxBytes`, ENOMEM when its bytes found no memory.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes = kMaxWholeFileBytes);

// Which file was read: a later write may replace exactly this file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t names = 1; // its hard links when it was read; not part of the identity
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The same for the entry `name` of the open folder `folderHandle`, which is
// never followed when it is a link; `identity` gets the file read.
bool ReadWholeFileAt(int folderHandle, const std::string& name, std::string& bytes, std::uint64_t maxBytes,
                     FileIdentity& identity);

} // namespace lingua
