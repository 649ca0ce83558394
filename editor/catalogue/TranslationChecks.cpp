#include "editor/catalogue/TranslationChecks.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lingua::editor::catalogue {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameChar(char c)
{
    return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

using Tokens = std::vector<std::string>;

bool SameTokens(Tokens a, Tokens b)
{
    // Order may change in a translation; the set with its counts may not.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// %1 .. %99, also in the localised form %L1. "%%" is a literal percent sign.
Tokens QtPlaceholders(std::string_view s)
{
    Tokens found;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%')
            continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        if (j < s.size() && s[j] == 'L')
            ++j;
        if (j >= s.size() || s[j] < '1' || s[j] > '9')
            continue;
        std::string number(1, s[j]);
        if (j + 1 < s.size() && IsDigit(s[j + 1]))
            number += s[++j];
        found.push_back(number);
        i = j;
    }
    return found;
}

// {0}, {name}, {0:N2}; "{{" and "}}" are literal braces.
Tokens BracePlaceholders(std::string_view s)
{
    Tokens found;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((s[i] == '{' || s[i] == '}') && i + 1 < s.size() && s[i + 1] == s[i]) {
            ++i;
            continue;
        }
        if (s[i] != '{')
            continue;
        size_t j = i + 1;
        while (j < s.size() && (IsAsciiLetter(s[j]) || IsDigit(s[j]) || s[j] == '_'))
            ++j;
        if (j == i + 1)
            continue;
        const std::string name(s.substr(i + 1, j - i - 1));
        if (j < s.size() && (s[j] == ':' || s[j] == ',')) {
            while (j < s.size() && s[j] != '}' && s[j] != '{')
                ++j;
        }
        if (j < s.size() && s[j] == '}') {
            found.push_back(name);
            i = j;
        }
    }
    return found;
}

// Length of an entity (&amp; &#169; &#xA9;) starting at s[i] == '&', or 0.
size_t EntityLength(std::string_view s, size_t i)
{
    size_t j = i + 1;
    if (j < s.size() && s[j] == '#') {
        ++j;
        const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        if (hex)
            ++j;
        const size_t digits = j;
        while (j < s.size() && (IsDigit(s[j]) || (hex && std::isxdigit(static_cast<unsigned char>(s[j])))))
            ++j;
        if (j == digits)
            return 0;
    } else {
        if (j >= s.size() || !IsAsciiLetter(s[j]))
            return 0;
        while (j < s.size() && (IsAsciiLetter(s[j]) || IsDigit(s[j])))
            ++j;
    }
    return j < s.size() && s[j] == ';' ? j - i + 1 : 0;
}

// Length of a tag (<b>, </b>, <br/>, <a href="x">) starting at s[i] == '<',
// or 0 for a "<" of plain text ("a < b", "<5 items").
size_t TagLength(std::string_view s, size_t i, std::string& token)
{
    size_t j = i + 1;
    const bool closing = j < s.size() && s[j] == '/';
    if (closing)
        ++j;
    if (j >= s.size() || !IsAsciiLetter(s[j]))
        return 0;
    const size_t nameStart = j;
    while (j < s.size() && IsNameChar(s[j]))
        ++j;
    std::string name(s.substr(nameStart, j - nameStart));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    if (j < s.size() && IsBlank(s[j])) {
        // attributes: their values may be translated, so only the name counts
        while (j < s.size() && s[j] != '>' && s[j] != '<')
            ++j;
    }
    if (j >= s.size() || s[j] == '<')
        return 0;
    const bool empty = s[j] == '/' || (j > nameStart && s[j - 1] == '/');
    if (s[j] == '/') {
        if (j + 1 >= s.size() || s[j + 1] != '>')
            return 0;
        ++j;
    }
    if (s[j] != '>')
        return 0;
    token = (closing ? "</" : "<") + name + (empty ? "/>" : ">");
    return j - i + 1;
}

Tokens Markup(std::string_view s)
{
    Tokens found;
    for (size_t i = 0; i < s.size(); ++i) {
        std::string token;
        if (s[i] == '<') {
            if (const size_t length = TagLength(s, i, token)) {
                found.push_back(token);
                i += length - 1;
            }
        } else if (s[i] == '&') {
            if (const size_t length = EntityLength(s, i)) {
                found.emplace_back(s.substr(i, length));
                i += length - 1;
            }
        }
    }
    return found;
}

// "&" before a character that is not blank marks a mnemonic; "&&" is a
// literal ampersand, and so are entities and an "&" standing alone.
int Accelerators(std::string_view s)
{
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&')
            continue;
        if (i + 1 < s.size() && s[i + 1] == '&') {
            ++i;
            continue;
        }
        if (const size_t length = EntityLength(s, i)) {
            i += length - 1;
            continue;
        }
        if (i + 1 < s.size() && !IsBlank(s[i + 1]))
            ++count;
    }
    return count;
}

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
    while (n < s.size() && IsBlank(s[s.size() - 1 - n]))
        ++n;
    return s.substr(s.size() - n);
}

// The code point that ends at s[end - 1], and where it starts.
char32_t LastCodePoint(std::string_view s, size_t end, size_t& start)
{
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

enum class Punctuation {
    None,
    Stop,
    Ellipsis,
    Question,
    Exclamation,
    Colon,
    Comma,
    Semicolon,
};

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

Punctuation FinalPunctuation(std::string_view s)
{
    size_t end = s.size();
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
        if (c == U'.' && end >= 3 && s.substr(end - 3, 3) == "...")
            return Punctuation::Ellipsis;
        return Classify(c);
    }
    return Punctuation::None;
}

size_t Count(std::string_view s, std::string_view what)
{
    size_t count = 0;
    for (size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + what.size()))
        ++count;
    return count;
}

bool Differs(CheckKind kind, std::string_view english, std::string_view translation)
{
    switch (kind) {
    case CheckKind::QtPlaceholders:
        return !SameTokens(QtPlaceholders(english), QtPlaceholders(translation));
    case CheckKind::BracePlaceholders:
        return !SameTokens(BracePlaceholders(english), BracePlaceholders(translation));
    case CheckKind::Markup:
        return !SameTokens(Markup(english), Markup(translation));
    case CheckKind::Accelerators:
        return Accelerators(english) != Accelerators(translation);
    case CheckKind::Whitespace:
        return LeadingBlanks(english) != LeadingBlanks(translation) ||
               TrailingBlanks(english) != TrailingBlanks(translation);
    case CheckKind::FinalPunctuation:
        return FinalPunctuation(english) != FinalPunctuation(translation);
    case CheckKind::LineBreaks:
        return Count(english, "\\n") != Count(translation, "\\n") || Count(english, "\n") != Count(translation, "\n");
    }
    return false;
}

} // namespace

const std::vector<CheckKind>& AllCheckKinds()
{
    static const std::vector<CheckKind> kinds = {
        CheckKind::QtPlaceholders, CheckKind::BracePlaceholders, CheckKind::Markup,    CheckKind::Accelerators,
        CheckKind::Whitespace,     CheckKind::FinalPunctuation,  CheckKind::LineBreaks};
    return kinds;
}

const char* CheckKindName(CheckKind kind)
{
    switch (kind) {
    case CheckKind::QtPlaceholders:
        return "qtPlaceholders";
    case CheckKind::BracePlaceholders:
        return "bracePlaceholders";
    case CheckKind::Markup:
        return "markup";
    case CheckKind::Accelerators:
        return "accelerators";
    case CheckKind::Whitespace:
        return "whitespace";
    case CheckKind::FinalPunctuation:
        return "finalPunctuation";
    case CheckKind::LineBreaks:
        return "lineBreaks";
    }
    return "";
}

std::vector<CheckKind> FindWarnings(std::string_view english, std::string_view translation, CheckKinds enabled)
{
    std::vector<CheckKind> warnings;
    for (CheckKind kind : AllCheckKinds()) {
        if ((enabled & KindBit(kind)) && Differs(kind, english, translation))
            warnings.push_back(kind);
    }
    return warnings;
}

} // namespace lingua::editor::catalogue
