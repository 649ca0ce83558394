#include "platform/IniText.h"

namespace lingua::platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string TrimmedIniText(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool SameIniName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool IniSectionHeader(const std::string& trimmedLine, std::string& name)
{
    if (trimmedLine.empty() || trimmedLine[0] != '[')
        return false;
    const size_t close = trimmedLine.find(']');
    name = TrimmedIniText(trimmedLine.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

} // namespace lingua::platform
