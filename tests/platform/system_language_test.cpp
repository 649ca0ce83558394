/*
 * Checks conversions in both directions between locale names and language identifiers, which
 * MakeLanguageId builds from a primary and a sub-language value. Also checks the order in which
 * SystemDefaultLanguageId reads the locale variables. The environment test restores the three
 * variables it changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/SystemLanguage.h"

using lingua::platform::LanguageIdFromLocaleName;
using lingua::platform::MakeLanguageId;

struct LocaleCase {
    const char* locale;
    int primary;
    int sub;
};

class LocaleMapping : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleMapping, GivesWindowsIdentifier)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LanguageIdFromLocaleName(c.locale), MakeLanguageId(c.primary, c.sub)) << c.locale;
}

// A codeset or @modifier suffix is ignored and letter case does not matter (EN_gb gives sub 2). A
// known language with an unknown region gets sub 1. C, POSIX, an empty name or an unknown language
// all give 0x09 with sub 1.
INSTANTIATE_TEST_SUITE_P(Table, LocaleMapping,
                         testing::Values(LocaleCase{"de", 0x07, 1}, LocaleCase{"de_AT.UTF-8", 0x07, 3},
                                         LocaleCase{"de_CH.UTF-8@euro", 0x07, 2},
                                         LocaleCase{"de_BE.UTF-8", 0x07, 1}, // unknown region: default
                                         LocaleCase{"pt_BR.UTF-8", 0x16, 1}, LocaleCase{"pt_PT", 0x16, 2},
                                         LocaleCase{"zh_CN.UTF-8", 0x04, 2}, LocaleCase{"zh_TW.UTF-8", 0x04, 1},
                                         LocaleCase{"zh_HK", 0x04, 3}, LocaleCase{"zh-Hant", 0x04, 1},
                                         LocaleCase{"ar_EG.UTF-8", 0x01, 3}, LocaleCase{"he_IL", 0x0D, 1},
                                         LocaleCase{"fa_IR", 0x29, 1}, LocaleCase{"ja_JP.eucJP", 0x11, 1},
                                         LocaleCase{"ko_KR", 0x12, 1}, LocaleCase{"ru_RU", 0x19, 1},
                                         LocaleCase{"es_ES", 0x0A, 3}, LocaleCase{"fr_CA", 0x0C, 3},
                                         LocaleCase{"EN_gb", 0x09, 2}, LocaleCase{"C", 0x09, 1},
                                         LocaleCase{"POSIX", 0x09, 1}, LocaleCase{"C.UTF-8", 0x09, 1},
                                         LocaleCase{"", 0x09, 1}, LocaleCase{"xx_YY", 0x09, 1}));

TEST(SystemLanguage, EnvironmentOrderIsLcAllThenLcMessagesThenLang)
{
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The values are copied because a pointer from getenv need not stay valid once setenv changes
    // that variable.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};

    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "de_AT.UTF-8", 1);
    setenv("LC_ALL", "", 1); // empty counts as unset
    // LC_MESSAGES's de_AT wins over LANG here; unsetting it lets LANG's fr_FR through as 0x0C sub
    // 1, and a non-empty LC_ALL then overrides LANG.
    EXPECT_EQ(lingua::platform::SystemDefaultLanguageId(), MakeLanguageId(0x07, 3));
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(lingua::platform::SystemDefaultLanguageId(), MakeLanguageId(0x0C, 1));
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(lingua::platform::SystemDefaultLanguageId(), MakeLanguageId(0x11, 1));

    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Each variable goes back to its saved value, or is unset if it had none.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(SystemLanguage, LocaleNameOfLanguageId)
{
    using lingua::platform::LocaleNameFromLanguageId;
    EXPECT_EQ(LocaleNameFromLanguageId(0x07, 0), "de_DE"); // sub 0: the default region
    EXPECT_EQ(LocaleNameFromLanguageId(0x07, 2), "de_CH");
    EXPECT_EQ(LocaleNameFromLanguageId(0x0A, 0), "es_ES");
    EXPECT_EQ(LocaleNameFromLanguageId(0x04, 1), "zh_TW");
    EXPECT_EQ(LocaleNameFromLanguageId(0x11, 0), "ja"); // no region in the table
    EXPECT_EQ(LocaleNameFromLanguageId(0x14, 2), "nn");
    EXPECT_EQ(LocaleNameFromLanguageId(0x07, 9), "de"); // unknown region
    // A primary value missing from the table gives an empty name.
    EXPECT_EQ(LocaleNameFromLanguageId(0x7F, 1), "");
}
