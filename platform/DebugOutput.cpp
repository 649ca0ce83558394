/*
 * Writes one line to standard error and flushes it at once.
 */
#include "platform/DebugOutput.h"

#include <cstdio>

namespace lingua::platform {

void DebugOutput(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace lingua::platform
