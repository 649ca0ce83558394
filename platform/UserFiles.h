#pragma once
// Small files of the user's own kept whole (records beside the journals):
// read only when they are this user's, and replaced at once, so a crash
// leaves the old file or the new one.

#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::platform {

// The whole regular file at `path` (never through a link). A missing file
// fails with ENOENT; a file of another user with OwnedByAnotherUser.
FileResult ReadUserFile(const std::string& path, std::string& bytes);

// Puts `bytes` in place of the file at `path` (mode 0600 when new), refused
// when a file of another user is there.
FileResult ReplaceUserFile(const std::string& path, std::string_view bytes);

} // namespace lingua::platform
