#include "editor/catalogue/FormatSymbolCheck.h"

#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

std::vector<std::u16string> BuildPatterns()
{
    std::vector<std::u16string> patterns;
    const std::u16string conversions = u"%npXxusoGgfEeidc";
    for (size_t i = conversions.size(); i-- > 0;)
        patterns.push_back(std::u16string(u"%") + conversions[i]);
    patterns.push_back(u"%");
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        patterns.push_back(std::u16string(u"%.") + digit + u"f");
        patterns.push_back(std::u16string(u"%") + digit + u"d");
        patterns.push_back(std::u16string(u"%") + digit + u"u");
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

std::optional<std::u16string> FirstDifferingSymbol(std::u16string_view english, std::u16string_view translation)
{
    for (const std::u16string& pattern : FormatSymbolPatterns())
        if (CountOccurrences(english, pattern) != CountOccurrences(translation, pattern))
            return pattern;
    return std::nullopt;
}

std::u16string SymbolMessage(const std::u16string& tableText, const std::u16string& pattern)
{
    const std::u16string placeholder = u"%s";
    if (tableText.find(placeholder) == std::u16string::npos)
        return kDefaultSymbolMessage;
    std::u16string message;
    size_t start = 0;
    for (size_t at = tableText.find(placeholder); at != std::u16string::npos; at = tableText.find(placeholder, start)) {
        message.append(tableText, start, at - start);
        message += pattern;
        start = at + placeholder.size();
    }
    message.append(tableText, start, std::u16string::npos);
    return message;
}

} // namespace lingua::editor::catalogue
