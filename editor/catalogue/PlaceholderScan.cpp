/*
 * Finds Qt, brace and printf placeholders and escape sequences in a text, and compares such token
 * lists between English and translation. The scanners return bare numbers or names; the Symbols
 * functions turn them back into "%1" or "{name}" form. TokensDiffer compares the lists as
 * multisets, ignoring order, and writes both sides into detail when they differ.
 */
#include "editor/catalogue/PlaceholderScan.h"

#include <algorithm>
#include <cstring>

#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

// Length of a %1 .. %99 or %L1 at s[i] == '%' (not "%%"), and its number.
size_t QtPlaceholderLength(std::string_view s, size_t i, std::string* number)
{
    size_t j = i + 1;
    if (j < s.size() && s[j] == 'L')
        ++j;
    if (j >= s.size() || s[j] < '1' || s[j] > '9')
        return 0;
    size_t end = j + 1;
    // At most two digits are taken, so "%123" reads number "12". "%L1" reads "1", so %L1 and %1
    // give the same symbol.
    if (end < s.size() && IsDigit(s[end]))
        ++end;
    if (number)
        number->assign(s.substr(j, end - j));
    return end - i;
}

// Length of a {0}, {name} or {0:N2} at s[i] == '{' (not "{{"), and its name.
size_t BraceLength(std::string_view s, size_t i, std::string* name)
{
    size_t j = i + 1;
    while (j < s.size() && (IsAsciiLetter(s[j]) || IsDigit(s[j]) || s[j] == '_'))
        ++j;
    if (j == i + 1)
        return 0;
    const size_t nameEnd = j;
    // A format or alignment part after the name is skipped up to the closing brace: "{0:N2}" gives
    // name "0" and length 6, while "{}" or "{0:{1}}" gives 0.
    if (j < s.size() && (s[j] == ':' || s[j] == ',')) {
        while (j < s.size() && s[j] != '}' && s[j] != '{')
            ++j;
    }
    if (j >= s.size() || s[j] != '}')
        return 0;
    if (name)
        name->assign(s.substr(i + 1, nameEnd - i - 1));
    return j - i + 1;
}

// Length of a printf conversion (%s, %d, %5.2f, %-10ls) at s[i] == '%'.
size_t PrintfLength(std::string_view s, size_t i)
{
    size_t j = i + 1;
    // strchr also matches the string's terminator, hence the '\0' test. Flags, then width and
    // precision, then l/h modifiers are read in that order: "%-10ls" gives 6.
    while (j < s.size() && std::strchr("-+ #0", s[j]) != nullptr && s[j] != '\0')
        ++j;
    while (j < s.size() && (IsDigit(s[j]) || s[j] == '.'))
        ++j;
    while (j < s.size() && (s[j] == 'l' || s[j] == 'h'))
        ++j;
    if (j < s.size() && s[j] != '\0' && std::strchr("npXxusoGgfEeidc", s[j]) != nullptr)
        return j + 1 - i;
    return 0;
}

} // namespace

Tokens QtPlaceholders(std::string_view s)
{
    Tokens found;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%')
            continue;
        // A doubled %% is a literal percent and is skipped as a pair, so "%%1" finds nothing.
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        std::string number;
        if (const size_t length = QtPlaceholderLength(s, i, &number)) {
            found.push_back(number);
            i += length - 1;
        }
    }
    return found;
}

Tokens BracePlaceholders(std::string_view s)
{
    Tokens found;
    for (size_t i = 0; i < s.size(); ++i) {
        // Doubled braces are literal, so "{{0}}" finds no placeholder.
        if ((s[i] == '{' || s[i] == '}') && i + 1 < s.size() && s[i + 1] == s[i]) {
            ++i;
            continue;
        }
        if (s[i] != '{')
            continue;
        std::string name;
        if (const size_t length = BraceLength(s, i, &name)) {
            found.push_back(name);
            i += length - 1;
        }
    }
    return found;
}

size_t EscapedLineBreaks(std::string_view s)
{
    return CountOccurrences(s, std::string_view("\\n"));
}

size_t PlaceholderLength(std::string_view s, size_t i)
{
    if (i >= s.size())
        return 0;
    if (s[i] == '\\')
        return i + 1 < s.size() && std::strchr("nrt", s[i + 1]) != nullptr && s[i + 1] != '\0' ? 2 : 0;
    if (s[i] == '{')
        return BraceLength(s, i, nullptr);
    if (s[i] != '%')
        return 0;
    if (i + 1 < s.size() && s[i + 1] == '%')
        return 2;
    // The longer reading wins: "%1d" is a Qt placeholder of 2 characters but a printf conversion
    // of 3, so 3 is returned.
    return std::max(QtPlaceholderLength(s, i, nullptr), PrintfLength(s, i));
}

// The copies are sorted, so order does not matter but counts do: {%1, %2} equals {%2, %1} but not
// {%1}.
bool SameTokens(Tokens a, Tokens b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

void TokenDifference(const Tokens& english, const Tokens& translation, Tokens& missing, Tokens& extra)
{
    missing.clear();
    extra = translation;
    // Each English token cancels one matching translation token: English %1 %1 %2 against
    // translation %1 %3 leaves missing %1 %2 and extra %3.
    for (const std::string& token : english) {
        const auto found = std::find(extra.begin(), extra.end(), token);
        if (found == extra.end())
            missing.push_back(token);
        else
            extra.erase(found);
    }
}

std::string JoinTokens(const Tokens& tokens)
{
    std::string joined;
    for (const std::string& token : tokens) {
        if (!joined.empty())
            joined += ' ';
        joined += token;
    }
    return joined;
}

bool TokensDiffer(const Tokens& english, const Tokens& translation, std::string* detail)
{
    if (SameTokens(english, translation))
        return false;
    if (detail)
        *detail = JoinTokens(english) + " \u2192 " + JoinTokens(translation);
    return true;
}

Tokens QtPlaceholderSymbols(std::string_view s)
{
    Tokens tokens = QtPlaceholders(s);
    for (std::string& token : tokens)
        token.insert(0, "%");
    return tokens;
}

Tokens BracePlaceholderSymbols(std::string_view s)
{
    Tokens tokens = BracePlaceholders(s);
    for (std::string& token : tokens)
        token = "{" + token + "}";
    return tokens;
}

bool QtPlaceholdersDiffer(const CheckSubject& subject, std::string* detail)
{
    return TokensDiffer(QtPlaceholderSymbols(subject.english), QtPlaceholderSymbols(subject.translation), detail);
}

bool BracePlaceholdersDiffer(const CheckSubject& subject, std::string* detail)
{
    return TokensDiffer(BracePlaceholderSymbols(subject.english), BracePlaceholderSymbols(subject.translation), detail);
}
} // namespace lingua::editor::catalogue
