#pragma once
// The reading of a language file as one comparable text, for the reader's
// table test and its differential fuzz target: one line per string,
// "line id |code=text ...", bytes outside printable ASCII as \xNN.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/LanguageFileRecords.h"

namespace lingua::test_support {

inline void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '|' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
}

inline std::string Reading(const LanguageFileRecords& records, bool read)
{
    if (!read)
        return "refused\n";
    std::string out = records.HasByteOrderMark() ? "byte-order mark\n" : "no byte-order mark\n";
    for (std::size_t s = 0; s < records.StringCount(); ++s) {
        out += std::to_string(records.Line(s)) + " ";
        AppendEscaped(out, records.Id(s));
        for (const LanguageText& text : records.Texts(s)) {
            out += " |";
            AppendEscaped(out, text.code);
            out += "=";
            AppendEscaped(out, text.text);
        }
        out += "\n";
    }
    return out;
}

} // namespace lingua::test_support
