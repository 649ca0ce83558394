#pragma once
// The layout of a text around its words: blanks at its ends, the punctuation
// it ends with, its line breaks.

#include <string_view>

#include "editor/catalogue/CheckSubject.h"
#include "editor/catalogue/PlaceholderScan.h"

namespace lingua::editor::catalogue {

std::string_view LeadingBlanks(std::string_view s);
std::string_view TrailingBlanks(std::string_view s);

// Final punctuation by meaning, so that "?" and the Arabic "؟" or "." and
// the ideographic "。" agree.
enum class Punctuation {
    None,
    Stop,
    Ellipsis,
    Question,
    Exclamation,
    Colon,
    Comma,
    Semicolon,
};

// The punctuation `s` ends with, past trailing blanks and direction marks.
Punctuation FinalPunctuation(std::string_view s);
// The final punctuation by its sign ("?" also for "؟"), or nothing.
Tokens FinalPunctuationSymbols(std::string_view s);

// Real line breaks in `s`.
size_t RealLineBreaks(std::string_view s);
// One "\n" per escaped line break and one "↵" per real one.
Tokens LineBreakSymbols(std::string_view s);

// The checks of the layout kinds.
bool WhitespaceDiffers(const CheckSubject& subject, std::string* detail);
bool FinalPunctuationDiffers(const CheckSubject& subject, std::string* detail);
bool LineBreaksDiffer(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
