#pragma once
// The edit dialog's text box holds every line break as one paragraph
// separator, whatever it was (CR LF, CR, LF, U+2029). Reading the box back
// as plain text would also turn no-break spaces into spaces and U+2028 into
// LF. These functions give the translator's text back with every character
// the translator did not touch exactly as it was.

#include <string>

namespace lingua::editor::catalogue {

// The paragraph separator the box shows for a line break.
constexpr char16_t kBoxLineBreak = u'\u2029';

// What the box holds for `text` (its raw text): every CR LF, lone CR, LF and
// U+2029 as one kBoxLineBreak, every other character unchanged.
std::u16string BoxText(const std::u16string& text);

// The translation after editing, from the `original` text and the box's raw
// text `edited`: characters of `original` that the box still shows at the
// same place in the text (a shortest edit between the two) keep their
// original form; characters the translator typed are taken from the box,
// with a line break (paragraph or line separator) written as the original's
// first line break, LF when it has none. An unedited box gives `original`.
std::u16string EditedText(const std::u16string& original, const std::u16string& edited);

} // namespace lingua::editor::catalogue
