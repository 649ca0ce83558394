#pragma once
// Where the running program file is.

#include <string>

namespace lingua::platform {

// Full path of the running program file (/proc/self/exe); empty on failure.
std::string ProgramFilePath();
// Its folder, with a trailing '/'.
std::string ProgramFolder();
// Where the files shipped with the program lie: "<program folder>/../share/
// <name>/", with a trailing '/' (/usr/share/linguadesk/ for /usr/bin/...).
std::string SharedDataFolder(const std::string& programFolder, const std::string& name);
// The absolute, resolved form of `folder` with a trailing '/'; empty when it
// is no folder that can be reached.
std::string ResolvedFolder(const std::string& folder);
// The suffix of executable file names ("" on Linux, ".exe" on Windows).
constexpr const char* kExecutableSuffix = "";

} // namespace lingua::platform
