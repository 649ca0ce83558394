#pragma once
// Character classes the scanners of translations share: they work on UTF-8
// bytes, and everything they look for (placeholders, tags, escapes) is ASCII.

#include <string_view>

namespace lingua::editor::catalogue {

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Non-overlapping occurrences of `pattern` in `text`, scanning from the start:
// after a match the scan goes on right after it.
template <typename Char>
size_t CountOccurrences(std::basic_string_view<Char> text, std::basic_string_view<Char> pattern)
{
    if (pattern.empty())
        return 0;
    size_t count = 0;
    for (size_t at = text.find(pattern); at != std::basic_string_view<Char>::npos;
         at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

} // namespace lingua::editor::catalogue
