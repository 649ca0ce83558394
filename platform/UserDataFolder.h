#pragma once
// Where a program keeps one user's own data: $XDG_DATA_HOME, or
// ~/.local/share when it is unset or not an absolute path.

#include <string>

namespace lingua::platform {

// Without a trailing '/'; empty when neither the variable nor a home folder
// is known.
std::string UserDataFolder();

} // namespace lingua::platform
