/*
 * Renders text for a terminal by walking it one UTF-8 sequence at a time. Sequence validates and
 * decodes one sequence, MustEscape picks the code points to hide, and Escape writes one byte as
 * \xHH. An invalid byte is escaped alone and decoding resumes at the next byte, so one bad byte
 * never hides the valid text after it.
 */
#include "reviser/ShownText.h"

#include <cstdio>

namespace lingua::reviser {

namespace {

// The length of the valid UTF-8 sequence at `i` and its code point; 0 when
// the bytes there are no valid sequence.
std::size_t Sequence(const std::string& text, std::size_t i, char32_t& codePoint)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 are left out because they only begin overlong two-byte forms. C0 AF
    // falls to the else branch, and both bytes end up escaped one by one.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF that an F4
    // lead still reaches (F4 90 80 80), and UTF-16 surrogates.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool MustEscape(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void Escape(std::string& shown, unsigned char byte)
{
    // Five chars hold the four of \xHH plus the terminating zero.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
}

} // namespace

std::string ShownText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Sequence(text, i, codePoint);
        if (length == 0) {
            Escape(shown, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        // A code point that must be hidden is escaped byte by byte, so U+202E shows as
        // \xE2\x80\xAE.
        for (std::size_t k = i; k < i + length; ++k) {
            if (MustEscape(codePoint))
                Escape(shown, static_cast<unsigned char>(text[k]));
            else
                shown += text[k];
        }
        i += length;
    }
    return shown;
}

} // namespace lingua::reviser
