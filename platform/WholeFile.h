#pragma once
// Settings, registry and program files are small enough to be read at once,
// and text export files to be written at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::platform {

// Far more than any settings file or program image, far less than memory.
constexpr std::uint64_t kMaxWholeFileBytes = 64ull << 20;

// The bytes of the regular file at `path`; false when it cannot be opened or
// read, is no regular file (a pipe would wait for a writer, a device never
// end) or holds more than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes = kMaxWholeFileBytes);

// 0 when the file at `path` opens for reading, else the system's error
// number (a pipe opens at once and counts as readable).
int OpenForReadingError(const std::string& path);

// Creates the file at `path`, or truncates it, and writes `bytes` into it.
// Only a file that was written, flushed and closed without an error counts
// as written: a full disk may first show when the file is closed.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes);

} // namespace lingua::platform
