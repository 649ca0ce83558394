#pragma once
// The rows the strings of a language file start on, without the parser's
// row counting. TinyXML counts rows by stepping over every character of the
// file, a fifth of its parse; the strings' rows alone come from a scan of the
// markup and a count of line breaks.

#include <cstddef>
#include <string_view>
#include <vector>

namespace lingua {

// Where each element child of the root element starts (its '<'), in
// document order, and its name, as TinyXML reads `text` (up to its first
// zero byte; line ends already LF). False when the text holds anything the
// scan does not follow exactly as TinyXML does, or is no whole document:
// the caller then lets the parser count the rows.
struct ElementStart {
    std::size_t offset;
    std::string_view name;
};
bool FindStringStarts(std::string_view text, std::vector<ElementStart>& starts);

// The row (from 1) of every start, as TinyXML's Row() gives it.
std::vector<int> RowsOf(std::string_view text, const std::vector<ElementStart>& starts);

} // namespace lingua
