/*
 * Turns the [Lang] section of the settings file into LanguageInfo records and looks records up in
 * the result. ReadLanguageList reads NameN/LangN pairs in increasing N and hands each value to
 * ParseLanguageValue, which splits it with CommaTokens and converts the numbers with DecimalValue;
 * it then sorts the kept records by name. The two Find functions search that sorted list and
 * return pointers into the vector, which stay valid only while the vector is not resized.
 */
#include "editor/catalogue/LanguageList.h"

#include <algorithm>
#include <climits>

#include "common/TextCodec.h"
#include "platform/ProfileString.h"

namespace lingua::editor::catalogue {

namespace {

// Lengths the settings file's values are read with.
constexpr size_t kMaxListValueChars = 255;

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Leading white space, optional sign, digits up to the first other
// character; 0 without digits. Saturates instead of overflowing.
int DecimalValue(const std::u16string& text)
{
    size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), 1LL << 31);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::u16string> CommaTokens(const std::u16string& value)
{
    std::vector<std::u16string> tokens;
    size_t start = 0;
    // Empty pieces are dropped, so "de,,1031" yields two tokens and a trailing comma adds none.
    while (start < value.size()) {
        size_t end = value.find(u',', start);
        if (end == std::u16string::npos)
            end = value.size();
        if (end > start)
            tokens.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

bool IsEnglishCode(const std::u16string& code)
{
    return code.size() == 2 && (code[0] == u'E' || code[0] == u'e') && (code[1] == u'N' || code[1] == u'n');
}

} // namespace

bool ParseLanguageValue(const std::u16string& value, LanguageInfo& record)
{
    const std::vector<std::u16string> tokens = CommaTokens(value);
    if (tokens.size() < 4)
        return false;
    record.code = tokens[0];
    record.primaryLanguageId = DecimalValue(tokens[1]);
    record.subLanguageId = DecimalValue(tokens[2]);
    record.rightToLeft = DecimalValue(tokens[3]) != 0;
    // Unparsable ids read as 0, so a zero primary id is accepted only when the code is EN.
    return IsEnglishCode(record.code) || record.primaryLanguageId != 0;
}

std::vector<LanguageInfo> ReadLanguageList(const std::string& iniPath)
{
    std::vector<LanguageInfo> languages;
    const platform::ProfileFile ini(iniPath);
    for (int n = 1;; ++n) {
        const std::string number = std::to_string(n);
        const std::string name = ini.Read("Lang", "Name" + number, "", kMaxListValueChars);
        const std::string value = ini.Read("Lang", "Lang" + number, "", kMaxListValueChars);
        // The first gap ends the list: with Name1, Name2 and Name4 present, Name4 is never read. A
        // rejected value, by contrast, is skipped and reading goes on.
        if (name.empty() || value.empty())
            break;
        LanguageInfo record;
        record.index = n;
        record.name = Utf8ToUtf16(name);
        if (ParseLanguageValue(Utf8ToUtf16(value), record))
            languages.push_back(std::move(record));
    }
    // stable_sort keeps records with equal names in their N order.
    std::stable_sort(languages.begin(), languages.end(),
                     [](const LanguageInfo& a, const LanguageInfo& b) { return a.name < b.name; });
    return languages;
}

LanguageInfo* FindLanguageBySystemId(std::vector<LanguageInfo>& languages, std::uint16_t id)
{
    // The low 10 bits are the primary id and the high 6 bits are the sub id: 0x0407 gives primary
    // 7 and sub 1.
    const int primary = id & 0x3FF;
    const int sub = id >> 10;
    for (LanguageInfo& record : languages)
        if (record.primaryLanguageId == primary && (record.subLanguageId == 0 || record.subLanguageId == sub))
            return &record;
    return nullptr;
}

LanguageInfo* FindLanguageByCode(std::vector<LanguageInfo>& languages, const std::u16string& code)
{
    for (LanguageInfo& record : languages)
        if (record.code == code)
            return &record;
    return nullptr;
}

} // namespace lingua::editor::catalogue
