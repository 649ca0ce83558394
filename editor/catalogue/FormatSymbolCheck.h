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
std::optional<std::u16string> FirstDifferingCount(std::u16string_view english, std::u16string_view translation);

// The check itself: none when the translation may be saved, else the symbol
// the message names. The counts decide, except that a translation may
// reorder the arguments of a printf format with positional forms ("%2$s von
// %1$s" for "%s of %s"): then each argument of the English must be named
// exactly once, read as the same type, with no plain form beside them, and
// escapes and "%%" still count. Arguments that keep their counts but swap
// their types in a printf format ("%d of %s" for "%s of %d") are refused.
std::optional<std::u16string> FirstDifferingSymbol(std::u16string_view english, std::u16string_view translation);

// Positional forms of the English's printf arguments ("%1$s", "%2$s") when
// it holds two or more plain "%s" a translator may need to reorder; empty
// otherwise.
std::vector<std::u16string> PositionalForms(std::u16string_view english);

// The hint that suggests them, from the table text
// (IDS_SYMBOL_POSITIONAL_HINT): "%s" replaced by the forms; empty when the
// English has none to suggest.
std::u16string PositionalHint(const std::u16string& tableText, std::u16string_view english);
constexpr const char16_t* kDefaultPositionalHint = u"To change their order, number them: %s.";

// Message shown when the check fails, in English when the table has no
// usable text.
constexpr const char16_t* kDefaultSymbolMessage = u"The number of symbols is not equal to the English sentence.";

// The message for `pattern` from the table text (IDS_ERROR_SYMBOL_NOTEQUAL):
// every "%s" replaced by the pattern; a text without "%s" gives the default.
std::u16string SymbolMessage(const std::u16string& tableText, const std::u16string& pattern);

} // namespace lingua::editor::catalogue
