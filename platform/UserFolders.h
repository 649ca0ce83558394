#pragma once
// Where a program keeps one user's files, after the XDG base directories:
// each folder's variable when it holds an absolute path, else its place
// below the home folder.

#include <string>

#include "platform/FileResult.h"

namespace lingua::platform {

// The user's own data (memories): $XDG_DATA_HOME, else ~/.local/share.
// Without a trailing '/'; empty when neither the variable nor a home folder
// is known.
std::string UserDataFolder();

// State that should outlive a run but is no document of the user's
// (journals): $XDG_STATE_HOME, else ~/.local/state. As UserDataFolder.
std::string UserStateFolder();

// The user's settings: $XDG_CONFIG_HOME, else ~/.config. As UserDataFolder.
std::string UserConfigFolder();

// The one way LinguaDesk makes a folder for files of one user's own (memory,
// settings, word list, journals): `base` (a folder of the functions above)
// and the folders above it are made 0700 where missing and otherwise left as
// they are; `own` below it ("LinguaSuite", "linguadesk/journals") is made
// 0700, and a folder of it that exists already, is this user's and lets
// others in is closed to them. Returns base/own.
FileResult CreateUserFolder(const std::string& base, const std::string& own, std::string& folder);

// Whether `folder` (a link followed) may hold files only this user may
// change: it must be the user's own and let no one else write in it.
// Otherwise another user could put a file there under an expected name, or
// take one away.
FileResult CheckPrivateFolder(const std::string& folder);

} // namespace lingua::platform
