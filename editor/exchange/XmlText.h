#pragma once
// Which texts a language file can carry: UTF-8 of the characters XML 1.0
// allows. A control character other than tab, line feed and carriage return
// would make an XML document malformed.

#include <string>

namespace lingua::editor::exchange {

bool IsXmlText(const std::string& text);

// The first character of `text` that XML does not allow, as "U+001B", or ""
// when there is none; "not UTF-8" when the bytes are no UTF-8.
std::string FirstNonXmlCharacter(const std::string& text);

} // namespace lingua::editor::exchange
