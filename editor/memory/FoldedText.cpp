/*
 * Decodes UTF-8 into code points, encodes code points back into UTF-8, and folds ASCII and Latin-1
 * capitals to lower case, so every comparison of texts sees the same code points. CodePoints turns
 * each byte that does not open a well-formed sequence into U+FFFD and then moves on by a single
 * byte. FoldedCodePoints, CharacterCount and DistinctTrigrams all decode through it, and
 * DistinctTrigrams re-encodes each run of three code points as a UTF-8 index term.
 */
#include "editor/memory/FoldedText.h"

#include <algorithm>

namespace lingua::editor::memory {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence that `lead` opens, 0 for a byte that opens none.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 fall through to 0, since they could only open overlong two-byte forms; that is
    // why length 2 needs no overlong check below.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

std::u32string CodePoints(std::string_view utf8)
{
    std::u32string out;
    // Each byte yields at most one code point, so this reservation is never outgrown.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        char32_t c = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        // A sequence cut off by the end fails here. For example, a trailing "\xE2\x82" gives two
        // U+FFFD: one for 0xE2, and one for 0x82, which opens nothing.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            // Every following byte must have the form 10xxxxxx.
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // overlong three- and four-byte forms, surrogates and values past U+10FFFF
        if (valid && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                      (length == 4 && (c < 0x10000 || c > 0x10FFFF))))
            valid = false;
        if (!valid) {
            out.push_back(kReplacement);
            // Skipping only the lead byte lets a valid sequence that starts on the next byte still
            // decode.
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string Utf8FromCodePoints(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Every value from U+10000 up is written as four bytes.
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t FoldedCase(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + ('a' - 'A');
    // Latin-1 capitals, except the multiplication sign
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    return c;
}

std::u32string FoldedCodePoints(std::string_view utf8)
{
    std::u32string text = CodePoints(utf8);
    for (char32_t& c : text)
        c = FoldedCase(c);
    return text;
}

std::size_t CharacterCount(std::string_view utf8)
{
    // Each malformed byte counts as one character, since it became one U+FFFD.
    return CodePoints(utf8).size();
}

std::vector<std::string> DistinctTrigrams(std::string_view utf8)
{
    const std::u32string text = FoldedCodePoints(utf8);
    std::vector<std::string> trigrams;
    // A text of fewer than three code points yields no trigrams.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        std::string trigram = Utf8FromCodePoints(std::u32string_view(text).substr(i, 3));
        // A linear search keeps the terms in order of first appearance. For example, "Abab" folds
        // to "abab" and gives "aba" and "bab"; "aaaa" gives "aaa" only once.
        if (std::find(trigrams.begin(), trigrams.end(), trigram) == trigrams.end())
            trigrams.push_back(std::move(trigram));
    }
    return trigrams;
}

} // namespace lingua::editor::memory
