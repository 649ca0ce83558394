/*
 * Finds the first character in a UTF-8 string that XML may not carry and gives "not UTF-8", that
 * character's U+XXXX name, or an empty string when every character passes; IsXmlText is the empty
 * case.
 */
#include "editor/exchange/XmlText.h"

#include <libxml/chvalid.h>
#include <libxml/encoding.h>

#include <algorithm>
#include <cstdio>

namespace lingua::editor::exchange {

std::string FirstNonXmlCharacter(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        // At most four bytes, never past the end, are offered; xmlGetUTF8Char sets length to the
        // bytes it used.
        int length = static_cast<int>(std::min<std::size_t>(text.size() - at, 4));
        const int c = xmlGetUTF8Char(bytes + at, &length);
        if (c < 0 || length <= 0)
            return "not UTF-8";
        if (!xmlIsCharQ(c)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            return name;
        }
        at += static_cast<std::size_t>(length);
    }
    return {};
}

bool IsXmlText(const std::string& text)
{
    return FirstNonXmlCharacter(text).empty();
}

} // namespace lingua::editor::exchange
