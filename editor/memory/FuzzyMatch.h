#pragma once
// How alike two English texts are, as a translator reads a match: a
// percentage from the edit distance of their characters, and the words of
// the remembered English that differ from the English being translated.

#include <cstddef>
#include <string_view>
#include <vector>

namespace lingua::editor::memory {

// Below this a text is no help and is not offered.
constexpr int kMinimumMatchPercent = 60;

// 100 only for identical texts; a difference of case alone costs half a
// character. Rounded down, so 99 still means "not the same".
int MatchPercent(std::string_view current, std::string_view candidate);
// The same, or -1 as soon as it is sure to fall below `minimum` (the
// lengths alone often tell).
int MatchPercentAtLeast(std::string_view current, std::string_view candidate, int minimum);

// A byte range of a text.
struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};
inline bool operator==(const TextSpan& a, const TextSpan& b)
{
    return a.offset == b.offset && a.length == b.length;
}

// The words and signs of `candidate` that a word-by-word alignment with
// `current` leaves unmatched, in order; empty when the words are the same.
std::vector<TextSpan> DifferingWords(std::string_view current, std::string_view candidate);

} // namespace lingua::editor::memory
