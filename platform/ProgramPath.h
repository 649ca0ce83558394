#pragma once
// Where the running program file is.

#include <string>

namespace lingua::platform {

// Full path of the running program file (/proc/self/exe); empty on failure.
std::string ProgramFilePath();
// Its folder, with a trailing '/'.
std::string ProgramFolder();
// The suffix of executable file names ("" on Linux, ".exe" on Windows).
constexpr const char* kExecutableSuffix = "";

} // namespace lingua::platform
