#pragma once
// The format-symbol check of the edit dialog: a translation must hold every
// printf-style conversion, escape sequence and percent sign as often as its
// English sentence, so the target program can still format it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::catalogue {

// The 60 patterns in the order they are compared.
const std::vector<std::u16string>& FormatSymbolPatterns();

// Non-overlapping occurrences of `pattern` in `text`, scanning from the start.
size_t CountOccurrences(std::u16string_view text, std::u16string_view pattern);

// The first pattern whose counts in the two texts differ; none when all agree.
std::optional<std::u16string> FirstDifferingSymbol(std::u16string_view english, std::u16string_view translation);

// Message shown when the check fails, in English when the table has no
// usable text.
constexpr const char16_t* kDefaultSymbolMessage = u"The number of symbols is not equal to the English sentence.";

// The message for `pattern` from the table text (IDS_ERROR_SYMBOL_NOTEQUAL):
// every "%s" replaced by the pattern; a text without "%s" gives the default.
std::u16string SymbolMessage(const std::u16string& tableText, const std::u16string& pattern);

} // namespace lingua::editor::catalogue
