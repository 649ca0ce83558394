/*
 * Checks that InitLanguages picks the catalogue language from the saved LANG in the settings file,
 * falling back to the system language id, and picks the UI language and direction from the system
 * id alone, while SwitchLanguage changes only the catalogue language and writes it back. The
 * fixture writes the UI string table LinguaDesk.xml, and each test writes the settings file it
 * needs.
 */
#include <gtest/gtest.h>

#include "editor/catalogue/LanguageSetup.h"
#include "platform/ProfileString.h"
#include "platform/SystemLanguage.h"
#include "tests/support/ScratchFolder.h"

using lingua::LanguageFileRecords;
using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

// System ids whose primary values are 1 and 7 match the AR and DE entries of kLanguages; the
// Japanese id matches no entry.
constexpr std::uint16_t kArabicSaudi = platform::MakeLanguageId(0x01, 1);
constexpr std::uint16_t kGerman = platform::MakeLanguageId(0x07, 1);
constexpr std::uint16_t kJapanese = platform::MakeLanguageId(0x11, 1);

// Arabic's fourth token is 1, which marks it right-to-left.
const char* const kLanguages =
    "[Lang]\n"
    "Name1=English\nLang1=EN,9,0,0\n"
    "Name2=Deutsch\nLang2=DE,7,0,0\n"
    "Name3=Arabic\nLang3=AR,1,0,1\n";
const char* const kTable = "<Strings><IDS_SEARCH><EN>Search</EN><AR>بحث</AR><DE>Suchen</DE></IDS_SEARCH></Strings>";

class InitLanguagesTest : public testing::Test {
protected:
    void SetUp() override { folder.Write("LinguaDesk.xml", kTable); }
    std::string SavedLanguage() const
    {
        // The saved code from [CONFIG] LANG, or "" when there is none; 127 is the longest value
        // read.
        return platform::ReadProfileString(folder.Path() + "LinguaDesk.ini", "CONFIG", "LANG", "", 127);
    }
    ScratchFolder folder;
    AppContext context;
};

// LANG=DE sets the catalogue language, but the UI follows the Arabic system id: its code is AR, it
// runs right to left, and it takes its text from the AR column of the table.
TEST_F(InitLanguagesTest, SavedLanguageWinsForCatalogueButNotForUi)
{
    folder.Write("LinguaDesk.ini", std::string(kLanguages) + "[CONFIG]\nLANG=DE\n");
    ASSERT_TRUE(InitLanguages(context, folder.Path(), kArabicSaudi));
    ASSERT_NE(context.currentLanguage, nullptr);
    EXPECT_EQ(context.currentLanguage->code, u"DE");
    EXPECT_EQ(context.uiLanguageCode, u"AR");
    EXPECT_TRUE(context.uiRightToLeft);
    EXPECT_EQ(context.uiStringTable->GetString(u"IDS_SEARCH"), u"بحث");
}

// The saved "de" does not match the case-sensitive code DE, so the German system id decides, and
// the file is rewritten with "DE".
TEST_F(InitLanguagesTest, UnknownSavedCodeFallsBackToSystemLanguageAndIsRewritten)
{
    folder.Write("LinguaDesk.ini", std::string(kLanguages) + "[CONFIG]\nLANG=de\n");
    ASSERT_TRUE(InitLanguages(context, folder.Path(), kGerman));
    ASSERT_NE(context.currentLanguage, nullptr);
    EXPECT_EQ(context.currentLanguage->code, u"DE");
    EXPECT_EQ(SavedLanguage(), "DE");
    EXPECT_FALSE(context.uiRightToLeft);
}

// No entry matches the Japanese id, so there is no current language, the UI falls back to English
// left to right, and nothing is saved.
TEST_F(InitLanguagesTest, NoMatchingLanguageMeansEnglishLeftToRightUi)
{
    folder.Write("LinguaDesk.ini", kLanguages);
    ASSERT_TRUE(InitLanguages(context, folder.Path(), kJapanese));
    EXPECT_EQ(context.currentLanguage, nullptr);
    EXPECT_EQ(context.uiLanguageCode, u"EN");
    EXPECT_FALSE(context.uiRightToLeft);
    EXPECT_EQ(context.uiStringTable->GetString(u"IDS_SEARCH"), u"Search");
    EXPECT_EQ(SavedLanguage(), "");
}

TEST_F(InitLanguagesTest, MissingSettingsFileIsNoError)
{
    ASSERT_TRUE(InitLanguages(context, folder.Path(), kArabicSaudi));
    EXPECT_TRUE(context.languages.empty());
    EXPECT_EQ(context.currentLanguage, nullptr);
    EXPECT_EQ(context.uiLanguageCode, u"EN");
    EXPECT_EQ(folder.Read("LinguaDesk.ini"), ""); // nothing written
}

// Without LinguaDesk.xml the start fails and stderr names the load that failed.
TEST_F(InitLanguagesTest, MissingStringTableFails)
{
    ScratchFolder empty;
    empty.Write("LinguaDesk.ini", kLanguages);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(InitLanguages(context, empty.Path(), kGerman));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to load("), std::string::npos);
}

// A file is added to the catalogue before the switch, so the entries must be rebuilt in Arabic.
// The comment line in the settings file must survive when LANG is rewritten.
TEST_F(InitLanguagesTest, SwitchLanguageRebuildsEntriesAndSavesCode)
{
    folder.Write("LinguaDesk.ini", std::string(kLanguages) + "; keep me\n[CONFIG]\nLANG=EN\n");
    folder.Write("app/strings.xml", "<R><S1><EN>Open</EN><DE>Öffnen</DE><AR>فتح</AR></S1></R>");
    ASSERT_TRUE(InitLanguages(context, folder.Path(), kGerman));
    auto file = std::make_unique<LanguageFileRecords>();
    ASSERT_TRUE(file->ReadFile(folder.Path() + "app/strings.xml"));
    context.catalogue.AddFile(std::move(file));

    LanguageInfo* arabic = nullptr;
    for (LanguageInfo& record : context.languages)
        if (record.code == u"AR")
            arabic = &record;
    ASSERT_NE(arabic, nullptr);
    SwitchLanguage(context, *arabic, folder.Path());
    EXPECT_EQ(context.currentLanguage, arabic);
    ASSERT_EQ(context.catalogue.Entries().size(), 1u);
    EXPECT_EQ(context.catalogue.Entries()[0]->translation, "فتح");
    EXPECT_EQ(SavedLanguage(), "AR");
    EXPECT_NE(folder.Read("LinguaDesk.ini").find("; keep me\n"), std::string::npos);
    EXPECT_EQ(context.uiLanguageCode, u"DE"); // the UI language stays
}

} // namespace
