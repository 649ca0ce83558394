/*
 * Reads the layout around a text's words from its UTF-8 bytes: the blank runs at both ends, the
 * final punctuation mapped to a Punctuation meaning, and the counts of escaped and real line
 * breaks. Each Differs check compares the English text with its translation in one of these
 * respects. When they differ and detail is given, it fills detail with a short "english →
 * translation" message. The Symbols functions give the same findings as tokens.
 */
#include "editor/catalogue/PunctuationScan.h"

#include <string>

#include "editor/catalogue/PlaceholderScan.h"
#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

// The code point that ends at s[end - 1], and where it starts.
char32_t LastCodePoint(std::string_view s, size_t end, size_t& start)
{
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, then decodes by the sequence
    // length. Example: "é" is C3 A9; from end 2, start becomes 0 and the result is (0x03 << 6) |
    // 0x29 = 0xE9.
    start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + start;
    const size_t length = end - start;
    if (length == 1)
        return p[0];
    if (length == 2)
        return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    if (length == 3)
        return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
}

// Direction marks and embeddings that right-to-left texts often end with.
bool IsInvisibleMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

Punctuation Classify(char32_t c)
{
    switch (c) {
    case U'.':
    case U'\u3002': // ideographic full stop
    case U'\u06D4': // Arabic full stop
    case U'\uFF0E':
    case U'\u0964': // Devanagari danda
        return Punctuation::Stop;
    case U'\u2026':
        return Punctuation::Ellipsis;
    case U'?':
    case U'\u061F': // Arabic question mark
    case U'\uFF1F':
        return Punctuation::Question;
    case U'!':
    case U'\uFF01':
        return Punctuation::Exclamation;
    case U':':
    case U'\uFF1A':
        return Punctuation::Colon;
    case U',':
    case U'\u060C': // Arabic comma
    case U'\u3001': // ideographic comma
    case U'\uFF0C':
        return Punctuation::Comma;
    case U';':
    case U'\u061B': // Arabic semicolon
    case U'\uFF1B':
        return Punctuation::Semicolon;
    default:
        return Punctuation::None;
    }
}

} // namespace

std::string_view LeadingBlanks(std::string_view s)
{
    size_t n = 0;
    while (n < s.size() && IsBlank(s[n]))
        ++n;
    return s.substr(0, n);
}

std::string_view TrailingBlanks(std::string_view s)
{
    size_t n = 0;
    // Counts blanks from the end; like LeadingBlanks, it returns an all-blank text whole.
    while (n < s.size() && IsBlank(s[s.size() - 1 - n]))
        ++n;
    return s.substr(s.size() - n);
}

Punctuation FinalPunctuation(std::string_view s)
{
    size_t end = s.size();
    // Walks back from the end, skipping blanks byte by byte and marks one code point at a time,
    // and classifies the first other code point. An empty or all-blank text gives None.
    while (end > 0) {
        if (IsBlank(s[end - 1])) {
            --end;
            continue;
        }
        size_t start = 0;
        const char32_t c = LastCodePoint(s, end, start);
        if (IsInvisibleMark(c)) {
            end = start;
            continue;
        }
        // Three full stops read as one ellipsis, so "Wait..." and "Wait…" agree.
        if (c == U'.' && end >= 3 && s.substr(end - 3, 3) == "...")
            return Punctuation::Ellipsis;
        return Classify(c);
    }
    return Punctuation::None;
}

size_t RealLineBreaks(std::string_view s)
{
    return CountOccurrences(s, std::string_view("\n"));
}

namespace {

std::string Visible(std::string_view blanks)
{
    std::string shown;
    // Spaces show as "␣", and tab, newline and carriage return show as their escapes; any other
    // blank adds nothing.
    for (char c : blanks)
        shown += c == ' ' ? "\u2423" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : "";
    return shown;
}

const char* Name(Punctuation p)
{
    // Indexed by the enum's value, so the order of the names must follow the order of Punctuation.
    static const char* const names[] = {"", ".", "\u2026", "?", "!", ":", ",", ";"};
    return names[static_cast<int>(p)];
}

} // namespace

bool WhitespaceDiffers(const CheckSubject& subject, std::string* detail)
{
    const std::string_view englishLead = LeadingBlanks(subject.english);
    const std::string_view englishTrail = TrailingBlanks(subject.english);
    const std::string_view lead = LeadingBlanks(subject.translation);
    const std::string_view trail = TrailingBlanks(subject.translation);
    if (englishLead == lead && englishTrail == trail)
        return false;
    // Example: English " Hi" against the translation "Hi " gives "[␣|] → [|␣]".
    if (detail)
        *detail = "[" + Visible(englishLead) + "|" + Visible(englishTrail) + "] \u2192 [" + Visible(lead) + "|" +
                  Visible(trail) + "]";
    return true;
}

Tokens FinalPunctuationSymbols(std::string_view s)
{
    const Punctuation found = FinalPunctuation(s);
    return found == Punctuation::None ? Tokens() : Tokens{Name(found)};
}

bool FinalPunctuationDiffers(const CheckSubject& subject, std::string* detail)
{
    const Punctuation english = FinalPunctuation(subject.english);
    const Punctuation translation = FinalPunctuation(subject.translation);
    if (english == translation)
        return false;
    if (detail)
        *detail = std::string(Name(english)) + " \u2192 " + Name(translation);
    return true;
}

Tokens LineBreakSymbols(std::string_view s)
{
    // All escaped breaks come first, then all real ones, so the tokens do not keep the text's
    // order.
    Tokens tokens(EscapedLineBreaks(s), "\\n");
    tokens.insert(tokens.end(), RealLineBreaks(s), "\u21b5");
    return tokens;
}

bool LineBreaksDiffer(const CheckSubject& subject, std::string* detail)
{
    const size_t englishEscaped = EscapedLineBreaks(subject.english);
    const size_t escaped = EscapedLineBreaks(subject.translation);
    const size_t englishReal = RealLineBreaks(subject.english);
    const size_t real = RealLineBreaks(subject.translation);
    // Escaped and real breaks are compared separately. An English real newline against a
    // translated two-character escape differs, shown as "\n 0+1 → 1+0".
    if (englishEscaped == escaped && englishReal == real)
        return false;
    if (detail)
        *detail = "\\n " + std::to_string(englishEscaped) + "+" + std::to_string(englishReal) + " \u2192 " +
                  std::to_string(escaped) + "+" + std::to_string(real);
    return true;
}

} // namespace lingua::editor::catalogue
