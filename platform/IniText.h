#pragma once
// Line rules shared by the profile-string reader and writer, so that both
// find the same section and key.

#include <string>

namespace lingua::platform {

// Without the blanks (spaces, tabs, CR, LF, VT, FF) around it.
std::string TrimmedIniText(const std::string& text);

// Section and key names match without regard to ASCII letter case.
bool SameIniName(const std::string& a, const std::string& b);

// The name of a "[name]" line (given trimmed), or false when it is none.
bool IniSectionHeader(const std::string& trimmedLine, std::string& name);

} // namespace lingua::platform
