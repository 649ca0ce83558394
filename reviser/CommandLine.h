#pragma once
// What LinguaPatch takes from its command line and its own file name.

#include <string>

namespace lingua::reviser {

// True when "-silence" occurs anywhere in the command line, the program's
// own path included: case-sensitive, also inside another word.
bool IsSilent(int argc, const char* const* argv);

// The application name: the program file's name without folder and without
// its extension (the part from the last dot on).
std::string ApplicationName(const std::string& programPath);

} // namespace lingua::reviser
