#pragma once
// Text export files are small enough to be written at once; reading a whole
// file is common's ReadWholeFile.

#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::platform {

// 0 when the file at `path` opens for reading, else the system's error
// number (a pipe opens at once and counts as readable).
int OpenForReadingError(const std::string& path);
// The same for the entry `name` of an open folder, never through a link.
int OpenForReadingErrorAt(int folderHandle, const std::string& name);

// What `path` names, found without opening it, so that a device or a pipe
// named where a file belongs is never opened. Links are followed.
enum class PathKind {
    Missing, // nothing there (a dangling link included)
    RegularFile,
    Folder,
    Special,     // a device, pipe or socket
    Unreachable, // a folder on the way cannot be searched
};
PathKind KindOfPath(const std::string& path);

// Creates the file at `path`, or truncates it, and writes `bytes` into it.
// Only a file that was written, flushed and closed without an error counts
// as written: a full disk may first show when the file is closed.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes);

} // namespace lingua::platform
