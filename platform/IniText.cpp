/*
 * Keeps the trimming, name-matching and section-header rules in one place for the profile reader
 * and writer, handing the first two to the shared ASCII helpers.
 */
#include "platform/IniText.h"

#include "common/AsciiText.h"

namespace lingua::platform {

std::string TrimmedIniText(const std::string& text)
{
    return TrimmedAscii(text);
}

bool SameIniName(const std::string& a, const std::string& b)
{
    return SameIgnoringAsciiCase(a, b);
}

bool IniSectionHeader(const std::string& trimmedLine, std::string& name)
{
    if (trimmedLine.empty() || trimmedLine[0] != '[')
        return false;
    const size_t close = trimmedLine.find(']');
    // "[ Main ]" gives close 7, so substr(1, 6) is " Main " and the name "Main"; without ']' the
    // rest of the line is the name, and anything after ']' is ignored.
    name = TrimmedIniText(trimmedLine.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

} // namespace lingua::platform
