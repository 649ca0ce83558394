#pragma once
// Settings, registry and program files are small enough to be read at once.

#include <string>

namespace lingua::platform {

// The bytes of the file at `path`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace lingua::platform
