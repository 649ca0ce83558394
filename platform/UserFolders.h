#pragma once
// Where a program keeps one user's files, after the XDG base directories:
// each folder's variable when it holds an absolute path, else its place
// below the home folder.

#include <string>

namespace lingua::platform {

// The user's own data (memories): $XDG_DATA_HOME, else ~/.local/share.
// Without a trailing '/'; empty when neither the variable nor a home folder
// is known.
std::string UserDataFolder();

// State that should outlive a run but is no document of the user's
// (journals): $XDG_STATE_HOME, else ~/.local/state. As UserDataFolder.
std::string UserStateFolder();

} // namespace lingua::platform
