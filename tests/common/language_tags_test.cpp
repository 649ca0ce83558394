/*
 * Checks that MatchLanguageTag finds the list code for tags written with either hyphen or
 * underscore, in any case, with a region or script part, or as a bare code. Traditional-script and
 * Taiwan tags go to TW and simplified or mainland ones to ZH; three-letter codes and unlisted
 * languages give an empty code.
 */
#include <gtest/gtest.h>

#include "common/LanguageTags.h"

using namespace lingua;

TEST(LanguageTags, TagsAsToolsWriteThemFindTheirLanguage)
{
    // "XX" has an empty locale, yet "xx" still matches it, so a tag can match the code itself as
    // well as the locale.
    const std::vector<TaggedLanguage> list = {{"DE", "de_DE"}, {"ZH", "zh_CN"}, {"TW", "zh_TW"},
                                              {"EN", "en_US"}, {"PT", "pt_PT"}, {"XX", ""}};
    const struct {
        const char* tag;
        const char* code;
    } cases[] = {
        {"de", "DE"},      {"DE", "DE"},         {"de-DE", "DE"},      {"de_DE", "DE"},   {"DE-de", "DE"},
        {"de-AT", "DE"},   {"zh-TW", "TW"},      {"zh_tw", "TW"},      {"zh-Hant", "TW"}, {"zh-Hant-HK", "TW"},
        {"zh-Hans", "ZH"}, {"zh-CN", "ZH"},      {"zh-SG", ""},        {"zh", "ZH"},      {"TW", "TW"},
        {"en-GB", "EN"},   {"pt-BR", "PT"},      {"fr", ""},           {"", ""},          {"xx", "XX"},
        {"deu", ""},       {"de-Latn-DE", "DE"}, {"zh-Hant-CN", "TW"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchLanguageTag(c.tag, list), c.code) << c.tag;
    // Here the underscore of the locale becomes a hyphen.
    EXPECT_EQ(TagFromLocale("zh_TW"), "zh-TW");
}
