#pragma once
// A file the reviser could not handle, and why, as the update report names it.

#include <string>

namespace lingua::reviser {

struct FileFailure {
    std::string path;   // UTF-8
    std::string reason; // the system's text, e.g. "Permission denied"

    bool operator==(const FileFailure& other) const { return path == other.path && reason == other.reason; }
};

} // namespace lingua::reviser
