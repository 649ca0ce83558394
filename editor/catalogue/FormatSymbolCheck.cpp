/*
 * Finds the first format symbol on which an English text and its translation disagree. Plain texts
 * are compared by counting fixed patterns: conversions, the bare percent sign, digit forms and
 * escaped CR, LF and tab. When the translation numbers its arguments, PositionalVerdict compares
 * the parsed printf arguments instead, falling back to the counts when the English is no format.
 * When no arguments are numbered and the counts agree, the argument types are still compared.
 * PositionalHint suggests numbered forms for the English, and SymbolMessage puts a symbol into a
 * table text's %s placeholders.
 */
#include "editor/catalogue/FormatSymbolCheck.h"

#include <algorithm>

#include "editor/catalogue/PrintfFormat.h"
#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

std::vector<std::u16string> BuildPatterns()
{
    std::vector<std::u16string> patterns;
    const std::u16string conversions = u"%npXxusoGgfEeidc";
    // Built backwards, so the report order is %c, %d, %i, %e, %E, %f, %g, %G, %o, %s, %u, %x, %X,
    // %p, %n, then the bare %.
    for (size_t i = conversions.size(); i-- > 0;)
        patterns.push_back(std::u16string(u"%") + conversions[i]);
    // The bare % counts every percent sign, so a difference in the total shows here when no listed
    // conversion differed.
    patterns.push_back(u"%");
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        patterns.push_back(std::u16string(u"%.") + digit + u"f");
        patterns.push_back(std::u16string(u"%") + digit + u"d");
        patterns.push_back(std::u16string(u"%") + digit + u"u");
        // Overlapping patterns count separately; for example, "%5d" is counted both as "%5d" and
        // as "%5".
        patterns.push_back(std::u16string(u"%") + digit);
    }
    patterns.push_back(u"\\r");
    patterns.push_back(u"\\n");
    patterns.push_back(u"\\t");
    return patterns;
}

} // namespace

const std::vector<std::u16string>& FormatSymbolPatterns()
{
    static const std::vector<std::u16string> patterns = BuildPatterns();
    return patterns;
}

size_t CountOccurrences(std::u16string_view text, std::u16string_view pattern)
{
    return CountOccurrences<char16_t>(text, pattern);
}

std::optional<std::u16string> FirstDifferingCount(std::u16string_view english, std::u16string_view translation)
{
    // Patterns are checked in list order, so the earliest differing one in FormatSymbolPatterns is
    // returned.
    for (const std::u16string& pattern : FormatSymbolPatterns())
        if (CountOccurrences(english, pattern) != CountOccurrences(translation, pattern))
            return pattern;
    return std::nullopt;
}

namespace {

std::u16string Written(std::u16string_view text, const PrintfDirective& directive)
{
    return std::u16string(text.substr(directive.start, directive.length));
}

bool AnySpaceFlag(const PrintfFormat& format)
{
    for (const PrintfDirective& directive : format.directives)
        if (directive.spaceFlag)
            return true;
    return false;
}

// The first argument the two formats read differently, named as the English
// should be written at that place (its positional form), or as the
// translation writes it when the English has no such argument.
std::optional<std::u16string> FirstDifferingArgument(std::u16string_view english, const PrintfFormat& e,
                                                     std::u16string_view translation, const PrintfFormat& t)
{
    // Walks the longer argument list. An argument only the translation has is named as written;
    // one missing from the translation, or of another type, is named by the English's positional
    // form.
    const size_t count = std::max(e.arguments.size(), t.arguments.size());
    for (size_t k = 0; k < count; ++k) {
        const unsigned number = static_cast<unsigned>(k + 1);
        if (k >= e.arguments.size())
            return Written(translation, t.directives[t.readers[k]]);
        if (k >= t.arguments.size() || e.arguments[k] != t.arguments[k])
            return PositionalForm(english, e.directives[e.readers[k]], number);
        // A translation argument read more than once is reported at the next directive after its
        // first reader that carries the same number.
        if (t.uses[k] > 1) {
            for (size_t i = t.readers[k] + 1; i < t.directives.size(); ++i)
                if (t.directives[i].number == number)
                    return Written(translation, t.directives[i]);
        }
    }
    return std::nullopt;
}

// The patterns that still count when the arguments are numbered: the
// literal percent sign and the escapes.
std::optional<std::u16string> FirstDifferingLiteral(std::u16string_view english, std::u16string_view translation)
{
    // Once arguments are numbered, the plain conversion counts no longer apply; only these literal
    // patterns are still counted.
    for (const std::u16string_view pattern : {u"%%", u"\\r", u"\\n", u"\\t"})
        if (CountOccurrences(english, pattern) != CountOccurrences(translation, pattern))
            return std::u16string(pattern);
    return std::nullopt;
}

bool NamesArguments(std::u16string_view translation)
{
    // Any directive with a number counts; otherwise the parser's positional flag decides.
    const PrintfFormat t = ParsePrintfFormat(translation, true);
    for (const PrintfDirective& directive : t.directives)
        if (directive.number != 0)
            return true;
    return t.positional;
}

std::optional<std::u16string> PositionalVerdict(std::u16string_view english, std::u16string_view translation,
                                                const std::optional<std::u16string>& counted)
{
    const PrintfFormat t = ParsePrintfFormat(translation, true);
    if (!t.valid && !t.gaps) {
        // Numbered and plain forms together: name the first plain one.
        for (const PrintfDirective& directive : t.directives)
            if (directive.number == 0 && directive.takesArgument)
                return Written(translation, directive);
        // When no plain directive takes an argument, the counts' verdict is used, or the bare %
        // when the counts agree.
        return counted ? counted : std::optional<std::u16string>(u"%");
    }
    const PrintfFormat e = ParsePrintfFormat(english, false);
    if (!e.valid)
        return counted; // not a format: numbers are only judged against one
    // A differing argument is reported before any differing literal.
    if (auto argument = FirstDifferingArgument(english, e, translation, t))
        return argument;
    return FirstDifferingLiteral(english, translation);
}

} // namespace

std::optional<std::u16string> FirstDifferingSymbol(std::u16string_view english, std::u16string_view translation)
{
    const std::optional<std::u16string> counted = FirstDifferingCount(english, translation);
    // Numbered translations are judged by their arguments; all others are judged by the counts
    // first.
    if (NamesArguments(translation))
        return PositionalVerdict(english, translation, counted);
    if (counted)
        return counted;
    // Same counts: a printf format must still read its arguments as the same
    // types. A percent sign before a word ("50% off") reads as a directive
    // with the space flag; such texts keep the counts' verdict.
    const PrintfFormat e = ParsePrintfFormat(english, false);
    // The type comparison is skipped when the English is no valid format, is itself positional,
    // takes no arguments or uses the space flag.
    if (!e.valid || e.positional || e.arguments.empty() || AnySpaceFlag(e))
        return std::nullopt;
    const PrintfFormat t = ParsePrintfFormat(translation, true);
    if (AnySpaceFlag(t))
        return std::nullopt;
    // A translation that fails to parse while the English parses is reported as the bare %.
    if (!t.valid)
        return std::u16string(u"%");
    return FirstDifferingArgument(english, e, translation, t);
}

std::vector<std::u16string> PositionalForms(std::u16string_view english)
{
    const PrintfFormat e = ParsePrintfFormat(english, false);
    // Only valid formats with unnumbered arguments get suggested forms.
    if (!e.valid || e.positional)
        return {};
    // String arguments are the directives whose text ends in 's'; with fewer than two of them, no
    // forms are given.
    const auto strings = std::count_if(e.directives.begin(), e.directives.end(), [&](const PrintfDirective& d) {
        return d.takesArgument && english[d.start + d.length - 1] == u's';
    });
    if (strings < 2)
        return {};
    std::vector<std::u16string> forms;
    for (size_t k = 0; k < e.arguments.size(); ++k) {
        const PrintfDirective& directive = e.directives[e.readers[k]];
        if (k > 0 && e.readers[k] == e.readers[k - 1])
            return {}; // a '*' width: its directive reads two arguments
        forms.push_back(PositionalForm(english, directive, static_cast<unsigned>(k + 1)));
    }
    return forms;
}

std::u16string PositionalHint(const std::u16string& tableText, std::u16string_view english)
{
    const std::vector<std::u16string> forms = PositionalForms(english);
    if (forms.empty())
        return {};
    std::u16string joined;
    // The forms are joined with single spaces, in argument order.
    for (const std::u16string& form : forms)
        joined += (joined.empty() ? u"" : u" ") + form;
    // A table text without %s is replaced by kDefaultPositionalHint before SymbolMessage puts the
    // joined forms in.
    const std::u16string text = tableText.find(u"%s") == std::u16string::npos ? kDefaultPositionalHint : tableText;
    return SymbolMessage(text, joined);
}

std::u16string SymbolMessage(const std::u16string& tableText, const std::u16string& pattern)
{
    const std::u16string placeholder = u"%s";
    // A table text without a placeholder is ignored, and the default message is returned in its
    // place.
    if (tableText.find(placeholder) == std::u16string::npos)
        return kDefaultSymbolMessage;
    std::u16string message;
    size_t start = 0;
    // Every %s is replaced; for example, "%s vs %s" with "%d" gives "%d vs %d", and any text after
    // the last placeholder is appended at the end.
    for (size_t at = tableText.find(placeholder); at != std::u16string::npos; at = tableText.find(placeholder, start)) {
        message.append(tableText, start, at - start);
        message += pattern;
        start = at + placeholder.size();
    }
    message.append(tableText, start, std::u16string::npos);
    return message;
}

} // namespace lingua::editor::catalogue
