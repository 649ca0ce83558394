/*
 * Pairs each language's code with a locale name derived from its primary and sub ids, and looks up
 * a code's locale or tag.
 */
#include "editor/catalogue/LanguageTagList.h"

#include "common/TextCodec.h"
#include "platform/SystemLanguage.h"

namespace lingua::editor::catalogue {

std::vector<TaggedLanguage> TaggedLanguages(const std::vector<LanguageInfo>& languages)
{
    std::vector<TaggedLanguage> tagged;
    for (const LanguageInfo& language : languages)
        tagged.push_back({Utf16ToUtf8(language.code),
                          platform::LocaleNameFromLanguageId(language.primaryLanguageId, language.subLanguageId)});
    return tagged;
}

std::string LocaleOfCode(const std::vector<LanguageInfo>& languages, const std::string& code)
{
    // The whole tagged list is rebuilt on each call. A match with an empty locale is skipped, and
    // without any match the code itself is returned.
    for (const TaggedLanguage& language : TaggedLanguages(languages))
        if (language.code == code && !language.locale.empty())
            return language.locale;
    return code;
}

std::string TagOfCode(const std::vector<LanguageInfo>& languages, const std::string& code)
{
    return TagFromLocale(LocaleOfCode(languages, code));
}

} // namespace lingua::editor::catalogue
