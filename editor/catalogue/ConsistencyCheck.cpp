#include "editor/catalogue/ConsistencyCheck.h"

#include <set>

#include <unicode/unistr.h>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/MarkupScan.h"
#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

std::string WithoutAccelerators(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '&') {
            out += "&&";
            ++i;
            continue;
        }
        if (const size_t length = EntityLength(s, i)) {
            out.append(s.substr(i, length));
            i += length - 1;
            continue;
        }
        // "(&F)" after a translation goes whole, a "&" inside a word alone
        if (i > 0 && s[i - 1] == '(' && i + 2 < s.size() && s[i + 2] == ')') {
            out.pop_back();
            i += 2;
            continue;
        }
        if (i + 1 >= s.size() || IsBlank(s[i + 1]))
            out += '&';
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string_view Trimmed(std::string_view s)
{
    static const char* const kFinal[] = {"...", "\u2026", ".", ":", "\u3002", "\uFF1A", "\u06D4", "\uFF0E"};
    for (bool again = true; again;) {
        again = false;
        while (!s.empty() && IsBlank(s.back())) {
            s.remove_suffix(1);
            again = true;
        }
        for (const char* end : kFinal) {
            if (EndsWith(s, end)) {
                s.remove_suffix(std::string_view(end).size());
                again = true;
                break;
            }
        }
    }
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string Folded(std::string_view s)
{
    std::string folded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())))
        .foldCase()
        .toUTF8String(folded);
    return folded;
}

} // namespace

std::string ConsistencyKey(std::string_view text)
{
    const std::string plain = WithoutAccelerators(text);
    return Folded(Trimmed(plain));
}

void ConsistencyIndex::Add(std::string_view english, std::string_view translation)
{
    if (translation.empty())
        return;
    const std::string englishKey = ConsistencyKey(english);
    const std::string translationKey = ConsistencyKey(translation);
    m_byEnglish[englishKey].try_emplace({std::string(english), translationKey}, translation);
    m_byTranslation[translationKey].try_emplace(englishKey, english);
}

std::vector<std::string> ConsistencyIndex::OtherTranslations(std::string_view english, std::string_view translation,
                                                             bool editingSameEnglish) const
{
    std::vector<std::string> others;
    const auto variants = translation.empty() ? m_byEnglish.end() : m_byEnglish.find(ConsistencyKey(english));
    if (variants == m_byEnglish.end())
        return others;
    std::set<std::string> seen = {ConsistencyKey(translation)};
    for (const auto& [source, text] : variants->second) {
        if (editingSameEnglish && source.first == english)
            continue;
        if (seen.insert(source.second).second)
            others.push_back(text);
    }
    return others;
}

std::vector<std::string> ConsistencyIndex::OtherEnglish(std::string_view english, std::string_view translation) const
{
    std::vector<std::string> others;
    const auto variants =
        translation.empty() ? m_byTranslation.end() : m_byTranslation.find(ConsistencyKey(translation));
    if (variants == m_byTranslation.end())
        return others;
    const std::string own = ConsistencyKey(english);
    for (const auto& [key, text] : variants->second)
        if (key != own)
            others.push_back(text);
    return others;
}

namespace {

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "\u201C" : ", \u201C") + text + "\u201D";
    return joined;
}

} // namespace

bool SameEnglishTranslatedDifferently(const CheckSubject& subject, std::string* detail)
{
    if (!subject.services || !subject.services->consistency)
        return false;
    const std::vector<std::string> others = subject.services->consistency->OtherTranslations(
        subject.english, subject.translation, subject.editingSameEnglish);
    if (others.empty())
        return false;
    if (detail)
        *detail = Joined(others);
    return true;
}

bool SameTranslationForDifferentEnglish(const CheckSubject& subject, std::string* detail)
{
    if (!subject.services || !subject.services->consistency)
        return false;
    const std::vector<std::string> others =
        subject.services->consistency->OtherEnglish(subject.english, subject.translation);
    if (others.empty())
        return false;
    if (detail)
        *detail = Joined(others);
    return true;
}

} // namespace lingua::editor::catalogue
