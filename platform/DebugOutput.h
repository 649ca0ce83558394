#pragma once
// The system's debug output: one line on standard error.

#include <string>

namespace lingua::platform {

void DebugOutput(const std::string& line);

} // namespace lingua::platform
