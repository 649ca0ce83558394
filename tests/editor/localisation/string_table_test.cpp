/*
 * Tests CLanguage, which loads an XML string table from a file and answers lookups by key. A
 * lookup gives the text for the language set by SetLanguage, falls back to the key's EN text, and
 * otherwise returns an empty string. Once a load succeeds, later Load calls on it return true
 * without reading the file again. A failed load writes a "Failed to load(path) : reason" line to
 * stderr, leaves every lookup empty, and may be retried.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

#include "editor/localisation/CLanguage.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::localisation;

namespace {

// Each key element here exercises one lookup rule: element order, an empty or self-closing
// language, a repeated key, a repeated EN, and an empty EN.
const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- comments and attributes do not matter -->
<Strings version="1">
  <IDS_SEARCH><EN>Search</EN><JPN>検索</JPN></IDS_SEARCH>
  <IDS_SAVE><JPN></JPN><EN>Save</EN></IDS_SAVE>
  <IDS_TOOLS><DE>Werkzeuge</DE></IDS_TOOLS>
  <IDS_TEXT><EN>First</EN></IDS_TEXT>
  <IDS_TEXT><EN>Second</EN><JPN>Zweite</JPN></IDS_TEXT>
  <IDS_EXPORT><EN>Export</EN><EN>Other</EN><JPN/></IDS_EXPORT>
  <IDS_OK><EN></EN></IDS_OK>
</Strings>
)";

struct LookupCase {
    const char16_t* key;
    const char16_t* code;
    const char16_t* expected;
};

class StringTableLookup : public testing::TestWithParam<LookupCase> {};

// Each case loads a fresh table from a scratch file, so no language setting or cached load carries
// over between cases.
TEST_P(StringTableLookup, UiLanguageThenEnglishThenEmpty)
{
    ScratchFolder folder;
    CLanguage table;
    ASSERT_TRUE(table.Load(folder.Write("LinguaDesk.xml", kTable)));
    table.SetLanguage(GetParam().code);
    EXPECT_EQ(table.GetString(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StringTableLookup,
                         testing::Values(LookupCase{u"IDS_SEARCH", u"JPN", u"検索"},  // the UI language's text
                                         LookupCase{u"IDS_SEARCH", u"FR", u"Search"}, // missing language: EN
                                         LookupCase{u"IDS_SAVE", u"JPN", u"Save"},    // empty language element: EN
                                         LookupCase{u"IDS_TOOLS", u"JPN", u""},       // neither language nor EN
                                         LookupCase{u"IDS_TOOLS", u"DE", u"Werkzeuge"},
                                         LookupCase{u"IDS_TEXT", u"JPN", u"First"}, // only the first key element counts
                                         LookupCase{u"IDS_EXPORT", u"JPN", u"Export"}, // first EN under the key
                                         LookupCase{u"IDS_OK", u"JPN", u""},           // empty EN stays empty
                                         LookupCase{u"IDS_MISSING", u"EN", u""},       // absent key
                                         LookupCase{u"Strings", u"EN", u""}));         // the document element is no key

// Before SetLanguage is called, lookups answer in EN.
TEST(StringTable, EnglishIsTheLanguageUntilSet)
{
    ScratchFolder folder;
    CLanguage table;
    ASSERT_TRUE(table.Load(folder.Write("LinguaDesk.xml", kTable)));
    EXPECT_EQ(table.GetString(u"IDS_SEARCH"), u"Search");
}

// Lookups on a table that was never loaded return an empty string.
TEST(StringTable, LookupsBeforeLoadingAreEmpty)
{
    CLanguage table;
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetString(u"IDS_SEARCH"), u"");
}

// The file is overwritten with text that is not XML. Load still succeeding and still finding the
// old text shows the second call did not read it.
TEST(StringTable, SecondLoadAfterSuccessDoesNotReadAgain)
{
    ScratchFolder folder;
    const std::string path = folder.Write("LinguaDesk.xml", kTable);
    CLanguage table;
    ASSERT_TRUE(table.Load(path));
    folder.Write("LinguaDesk.xml", "not xml at all <");
    EXPECT_TRUE(table.Load(path));
    EXPECT_EQ(table.GetString(u"IDS_SEARCH"), u"Search");
}

TEST(StringTable, ParseErrorWritesDebugLineWithPathAndReason)
{
    ScratchFolder folder;
    const std::string path = folder.Write("LinguaDesk.xml", "<Strings>\n<IDS_OK><EN>OK</EN>\n</Strings>\n");
    CLanguage table;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.Load(path));
    const std::string debug = testing::internal::GetCapturedStderr();
    // rfind from position 0 matches only at the start, so the line must begin with the path
    // prefix.
    EXPECT_EQ(debug.rfind("Failed to load(" + path + ") : ", 0), 0u) << debug;
    EXPECT_NE(debug.find("row"), std::string::npos) << debug;
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetString(u"IDS_OK"), u"");
}

TEST(StringTable, MissingEmptyOrNoFileFailsWithDebugLine)
{
    ScratchFolder folder;
    // A folder of that name once ended the program; a pipe blocked it.
    const std::string folderPath = folder.Path() + "LinguaDesk.xml";
    // A folder at the table's path must fail to load like any missing or empty file.
    ASSERT_TRUE(std::filesystem::create_directory(folderPath));
    const std::string pipePath = folder.Path() + "pipe.xml";
    // Opening a named pipe for reading waits for a writer, so this case checks that Load fails
    // without waiting on one.
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    for (const std::string& path :
         {folder.Path() + "absent.xml", folder.Write("empty.xml", ""), folderPath, pipePath}) {
        CLanguage table;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(table.Load(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Failed to load(" + path + ") : ", 0), 0u);
    }
}

// TinyXML's recursion ran out of stack on this before the window could say
// "Init failed".
TEST(StringTable, DeeplyNestedTableFailsWithDebugLine)
{
    ScratchFolder folder;
    std::string nested;
    // 100000 unclosed elements nest far deeper than any real table. The load must refuse them with
    // the message below.
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    const std::string path =
        folder.Write("LinguaDesk.xml", "<Strings><IDS_OK><EN>OK</EN>" + nested + "</IDS_OK></Strings>");
    CLanguage table;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.Load(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to load(" + path + ") : elements nested too deeply\n");
    EXPECT_EQ(table.GetString(u"IDS_OK"), u"");
}

TEST(StringTable, FailedLoadCanBeRetried)
{
    ScratchFolder folder;
    const std::string path = folder.Write("LinguaDesk.xml", "<Strings><IDS_OK>");
    CLanguage table;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.Load(path));
    // Reading the captured stderr ends the capture before the second load.
    testing::internal::GetCapturedStderr();
    folder.Write("LinguaDesk.xml", kTable);
    EXPECT_TRUE(table.Load(path));
    EXPECT_EQ(table.GetString(u"IDS_SEARCH"), u"Search");
}

} // namespace
