#pragma once
// Where a program keeps state that should outlive a run but is no document of
// the user's: $XDG_STATE_HOME, or ~/.local/state when it is unset or not an
// absolute path.

#include <string>

namespace lingua::platform {

// Without a trailing '/'; empty when neither the variable nor a home folder
// is known.
std::string UserStateFolder();

} // namespace lingua::platform
