#pragma once
// Collects what a printer writes to a C stream in memory, for libraries
// (TinyXML's document printer) that print only to a FILE.

#include <cstdio>
#include <functional>
#include <string>

namespace lingua::platform {

// Runs print with a stream whose bytes are appended to `out` with every LF
// written as CR LF, in one pass and without a copy of the whole text in
// between. False when the stream could not be made or a write failed.
bool CaptureStreamWithCrLf(const std::function<void(std::FILE*)>& print, std::string& out);

} // namespace lingua::platform
