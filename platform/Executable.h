#pragma once
// Making a written program file runnable.

#include <string>

namespace lingua::platform {

// Adds execute permission for everyone who may read the file, so a package
// that replaced an older non-program file still runs. False when the file's
// permissions cannot be read or changed.
bool MakeExecutable(const std::string& path);

} // namespace lingua::platform
