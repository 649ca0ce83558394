/*
 * Recognises tags and entities in a text and counts mnemonic ampersands, so a translation can be
 * checked against its English. Markup and Accelerators each walk the text once and both use
 * EntityLength, so an entity is never counted as a mnemonic mark. The two checks compare the
 * English and translated results and, when they differ, write both sides into detail.
 */
#include "editor/catalogue/MarkupScan.h"

#include <algorithm>
#include <cctype>

#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

bool IsNameChar(char c)
{
    return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

} // namespace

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
        // The numeric form needs at least one digit: "&#;" and "&#x;" give 0, while "&#169;" gives
        // 6.
        if (j == digits)
            return 0;
    } else {
        // A named entity must start with a letter: "&amp;" gives 5, while "& b;" or "&1;" gives 0.
        if (j >= s.size() || !IsAsciiLetter(s[j]))
            return 0;
        while (j < s.size() && (IsAsciiLetter(s[j]) || IsDigit(s[j])))
            ++j;
    }
    return j < s.size() && s[j] == ';' ? j - i + 1 : 0;
}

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
    // Attributes are skipped as far as the next > or <, so <a href="x"> gives the token "<a>" and
    // length 12.
    if (j < s.size() && IsBlank(s[j])) {
        // attributes: their values may be translated, so only the name counts
        while (j < s.size() && s[j] != '>' && s[j] != '<')
            ++j;
    }
    if (j >= s.size() || s[j] == '<')
        return 0;
    // A self-closing tag is recognised either by "/>" right after the name or, after attributes,
    // by the '/' just before '>': "<br />" gives "<br/>".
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
                // The loop jumps past the whole match; an unmatched < or & is passed over as plain
                // text.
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
        // An & at the end or before a blank is not counted: "&File && Save &" counts 1.
        if (i + 1 < s.size() && !IsBlank(s[i + 1]))
            ++count;
    }
    return count;
}

Tokens AcceleratorSymbols(std::string_view s)
{
    return Tokens(static_cast<size_t>(Accelerators(s)), "&");
}

bool MarkupDiffers(const CheckSubject& subject, std::string* detail)
{
    return TokensDiffer(Markup(subject.english), Markup(subject.translation), detail);
}

bool AcceleratorsDiffer(const CheckSubject& subject, std::string* detail)
{
    const int english = Accelerators(subject.english);
    const int translation = Accelerators(subject.translation);
    if (english == translation)
        return false;
    if (detail)
        *detail = std::to_string(english) + " \u2192 " + std::to_string(translation);
    return true;
}

} // namespace lingua::editor::catalogue
