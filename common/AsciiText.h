#pragma once
// Case and blanks by ASCII alone, for names in settings, registry and
// locale text: no locale may change how they compare.

#include <string>

namespace lingua {

template <typename Char>
constexpr Char AsciiLower(Char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char>
constexpr Char AsciiUpper(Char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

// Space, tab, CR, LF, vertical tab, form feed.
template <typename Char>
constexpr bool IsAsciiBlank(Char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <typename Char>
std::basic_string<Char> AsciiLowered(std::basic_string<Char> text)
{
    for (Char& c : text)
        c = AsciiLower(c);
    return text;
}

template <typename Char>
bool SameIgnoringAsciiCase(const std::basic_string<Char>& a, const std::basic_string<Char>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Without the ASCII blanks at either end.
template <typename Char>
std::basic_string<Char> TrimmedAscii(const std::basic_string<Char>& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiBlank(text[begin]))
        ++begin;
    while (end > begin && IsAsciiBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace lingua
