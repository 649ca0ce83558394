/*
 * Renders journal text for display by replacing each character that could change how a line reads
 * with a bracketed code-point name. It also formats a damaged part as a one-line description using
 * that rendering.
 */
#include "editor/journal/ShownEdit.h"

#include <cstdio>

#include "common/TextCodec.h"

namespace lingua::editor::journal {

namespace {

bool SteersTheLine(char32_t c)
{
    // Matches C0 controls, DEL and C1 controls, the Arabic letter mark, the left-to-right and
    // right-to-left marks, embeddings and overrides, and isolates.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::u16string Named(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return u"\u27E6" + Utf8ToUtf16(name) + u"\u27E7";
}

} // namespace

std::u16string ShownPlainly(const std::string& utf8)
{
    const std::u16string wide = Utf8ToUtf16(utf8);
    std::u16string shown;
    shown.reserve(wide.size());
    // Works on UTF-16 units. Surrogate halves never match SteersTheLine, so characters outside the
    // basic plane pass through as their pairs.
    for (char16_t c : wide) {
        // Every character that steers the line lies in the basic plane.
        if (SteersTheLine(c))
            shown += Named(c);
        else
            shown += c;
    }
    return shown;
}

std::u16string DescribeDamage(const DamagedPart& part)
{
    // Offsets are shown 1-based and inclusive: offset 327 with length 373 reads "bytes 328 to
    // 700".
    std::u16string text = u"entry " + Utf8ToUtf16(std::to_string(part.entryNumber)) + u" (bytes " +
                          Utf8ToUtf16(std::to_string(part.offset + 1)) + u" to " +
                          Utf8ToUtf16(std::to_string(part.offset + part.length)) + u")";
    // Only an Edit guess has its texts shown; any other guess gives just the position.
    if (part.guess && part.guess->kind == JournalKind::Edit)
        text += u": " + ShownPlainly(part.guess->languageCode) + u" \"" + ShownPlainly(part.guess->english) +
                u"\" \u2192 \"" + ShownPlainly(part.guess->newText) + u"\"";
    return text;
}

} // namespace lingua::editor::journal
