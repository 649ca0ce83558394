// Which installation LinguaDesk opens, and the shipped files that stand in for
// what an installation lacks.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "editor/catalogue/Installation.h"
#include "editor/catalogue/LanguageSetup.h"
#include "platform/ProfileString.h"
#include "platform/SystemLanguage.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua;
using namespace lingua::editor::catalogue;

namespace {

using Kind = StartRequest::Kind;

TEST(HoldsInstallation, SettingsFileOrLanguageFileNearTheTop)
{
    struct Case {
        const char* file;
        bool holds;
    };
    const Case cases[] = {
        {"LinguaDesk.ini", true},   {"app.xml", true},    {"lang/app.xml", true}, {"a/lang/app.xml", false},
        {".hidden/app.xml", false}, {"notes.XML", false}, {"readme.txt", false},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.Write(c.file, "<R/>");
        EXPECT_EQ(HoldsInstallation(folder.Path()), c.holds) << c.file;
    }
}

TEST(ReadStartRequest, FolderArgumentHelpAndRefusedWords)
{
    ScratchFolder installation;
    installation.Write("lang/app.xml", "<R/>");
    ScratchFolder bare;
    const std::string missing = bare.Path() + "gone";
    struct Case {
        std::vector<std::string> arguments;
        std::string programFolder;
        Kind kind;
        std::string folder;
    };
    const Case cases[] = {
        {{}, installation.Path(), Kind::Open, installation.Path()},
        {{}, bare.Path(), Kind::Ask, ""},
        {{installation.Root()}, bare.Path(), Kind::Open, installation.Path()},
        {{installation.Path() + "lang/.."}, bare.Path(), Kind::Open, installation.Path()},
        {{bare.Root()}, installation.Path(), Kind::Open, bare.Path()},
        {{missing}, installation.Path(), Kind::Missing, ""},
        {{installation.Path() + "lang/app.xml"}, bare.Path(), Kind::Missing, ""},
        {{"--help"}, bare.Path(), Kind::Help, ""},
        {{"-h"}, bare.Path(), Kind::Help, ""},
        {{"--version"}, installation.Path(), Kind::Usage, ""},
        {{"-"}, installation.Path(), Kind::Usage, ""},
        {{""}, installation.Path(), Kind::Usage, ""},
        {{installation.Root(), bare.Root()}, bare.Path(), Kind::Usage, ""},
    };
    for (const Case& c : cases) {
        const std::string label = c.arguments.empty() ? std::string("(none)") : c.arguments.front();
        const StartRequest request = ReadStartRequest(c.arguments, c.programFolder);
        EXPECT_EQ(request.kind, c.kind) << label;
        EXPECT_EQ(request.folder, c.folder) << label;
    }
}

class FakeLanguageMemory : public IUserLanguageMemory {
public:
    std::string Recall(const std::string& folder) const override
    {
        const auto found = kept.find(folder);
        return found == kept.end() ? std::string() : found->second;
    }
    void Remember(const std::string& folder, const std::string& code) override { kept[folder] = code; }
    void Forget(const std::string& folder) override { kept.erase(folder); }
    std::map<std::string, std::string> kept;
};

constexpr std::uint16_t kGerman = platform::MakeLanguageId(0x07, 1);
const char* const kShippedLanguages =
    "[Lang]\nName1=English\nLang1=EN,9,0,0\nName2=Deutsch\nLang2=DE,7,0,0\n"
    "Name3=Francais\nLang3=FR,12,0,0\n";
const char* const kShippedTable = "<T><IDS_SEARCH><EN>Search</EN><DE>Suchen (shipped)</DE></IDS_SEARCH></T>";

class ShippedFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        shipped.Write("LinguaDesk.ini", kShippedLanguages);
        shipped.Write("LinguaDesk.xml", kShippedTable);
        installation.Write("lang/app.xml", "<R><S><EN>Open</EN></S></R>");
    }
    bool Init(AppContext& context)
    {
        context.sharedDataFolder = shipped.Path();
        context.userLanguageMemory = &memory;
        return InitLanguages(context, installation.Path(), kGerman);
    }
    std::string SavedInFile() const
    {
        return platform::ReadProfileString(installation.Path() + "LinguaDesk.ini", "CONFIG", "LANG", "", 127);
    }
    ScratchFolder shipped;
    ScratchFolder installation;
    FakeLanguageMemory memory;
};

TEST_F(ShippedFilesTest, InstallationWithoutItsOwnFilesUsesTheShippedOnesAndStaysUntouched)
{
    AppContext context;
    ASSERT_TRUE(Init(context));
    EXPECT_EQ(context.languages.size(), 3u);
    ASSERT_NE(context.currentLanguage, nullptr);
    EXPECT_EQ(context.currentLanguage->code, u"DE");
    EXPECT_EQ(context.uiStringTable->GetString(u"IDS_SEARCH"), u"Suchen (shipped)");

    ASSERT_EQ(context.languages[2].code, u"FR"); // sorted by name
    SwitchLanguage(context, context.languages[2], installation.Path());
    EXPECT_EQ(installation.Read("LinguaDesk.ini"), "") << "no settings file may appear in the installation";
    EXPECT_EQ(memory.Recall(installation.Path()), "FR");

    AppContext next;
    ASSERT_TRUE(Init(next));
    ASSERT_NE(next.currentLanguage, nullptr);
    EXPECT_EQ(next.currentLanguage->code, u"FR");
}

TEST_F(ShippedFilesTest, WhatTheInstallationCarriesWins)
{
    installation.Write("LinguaDesk.ini", "[Lang]\nName1=English\nLang1=EN,9,0,0\n[CONFIG]\nLANG=EN\n");
    installation.Write("LinguaDesk.xml", "<T><IDS_SEARCH><EN>Find</EN><DE>Finden</DE></IDS_SEARCH></T>");
    AppContext context;
    ASSERT_TRUE(Init(context));
    ASSERT_EQ(context.languages.size(), 1u);
    EXPECT_EQ(context.currentLanguage->code, u"EN");
    // German is not in its list, so the UI speaks English, from its own table.
    EXPECT_EQ(context.uiStringTable->GetString(u"IDS_SEARCH"), u"Find");
}

TEST_F(ShippedFilesTest, ReadOnlySettingsFileLeavesTheChoiceToTheUser)
{
    const std::string own = "[Lang]\nName1=English\nLang1=EN,9,0,0\nName2=Deutsch\nLang2=DE,7,0,0\n[CONFIG]\nLANG=EN\n";
    const std::string ini = installation.Write("LinguaDesk.ini", own);
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    AppContext context;
    ASSERT_TRUE(Init(context));
    ASSERT_EQ(context.currentLanguage->code, u"EN");
    ASSERT_EQ(context.languages[1].code, u"EN"); // Deutsch, English
    SwitchLanguage(context, context.languages[0], installation.Path());
    EXPECT_EQ(installation.Read("LinguaDesk.ini"), own);
    EXPECT_EQ(memory.Recall(installation.Path()), "DE");

    AppContext next;
    ASSERT_TRUE(Init(next));
    EXPECT_EQ(next.currentLanguage->code, u"DE");

    // Once the file can keep it again, it does, and the user's copy goes.
    ASSERT_EQ(chmod(ini.c_str(), 0644), 0);
    SwitchLanguage(next, next.languages[0], installation.Path());
    EXPECT_EQ(SavedInFile(), "DE");
    EXPECT_TRUE(memory.kept.empty());
}

} // namespace
