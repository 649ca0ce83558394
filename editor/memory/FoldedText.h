#pragma once
// Texts as the matching sees them: code points, with case folded for the
// letters English texts use, the same way in every locale.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::memory {

// Malformed UTF-8 becomes U+FFFD, one per offending byte.
std::u32string CodePoints(std::string_view utf8);
std::string Utf8FromCodePoints(std::u32string_view codePoints);
// Lower case of ASCII and Latin-1 letters; every other code point as it is.
char32_t FoldedCase(char32_t c);
std::u32string FoldedCodePoints(std::string_view utf8);
std::size_t CharacterCount(std::string_view utf8);

// The distinct runs of three folded code points of `utf8`, in order of
// first appearance, as UTF-8 (the terms of a trigram index).
std::vector<std::string> DistinctTrigrams(std::string_view utf8);

} // namespace lingua::editor::memory
