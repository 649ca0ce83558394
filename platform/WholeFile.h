#pragma once
// Settings, registry and program files are small enough to be read at once,
// and text export files to be written at once.

#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::platform {

// The bytes of the file at `path`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Creates the file at `path`, or truncates it, and writes `bytes` into it.
// Only a file that was written, flushed and closed without an error counts
// as written: a full disk may first show when the file is closed.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes);

} // namespace lingua::platform
