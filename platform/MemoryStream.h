#pragma once
// Collects what a printer writes to a C stream in memory, for libraries
// (TinyXML's document printer) that print only to a FILE.

#include <cstdio>
#include <functional>
#include <string>

namespace lingua::platform {

// Runs print with a stream whose bytes end up in `out`. False when the
// stream could not be made or a write failed.
bool CaptureStream(const std::function<void(std::FILE*)>& print, std::string& out);

// The same, but appends to `out` with every LF written as CR LF, in one pass
// and without a copy of the whole text in between.
bool CaptureStreamWithCrLf(const std::function<void(std::FILE*)>& print, std::string& out);

} // namespace lingua::platform
