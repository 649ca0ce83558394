/*
 * Checks how one Lang value from the settings file is split into code, ids and right-to-left, how
 * ReadLanguageList turns the numbered NameN/LangN keys of the [Lang] section into a sorted list,
 * and how FindLanguageBySystemId and FindLanguageByCode pick a record from such a list. The lookup
 * tests fill their records through ParseLanguageValue, so they rest on the parsing the first test
 * pins down.
 */
#include <gtest/gtest.h>

#include "editor/catalogue/LanguageList.h"
#include "platform/SystemLanguage.h"
#include "tests/support/LateFifoWriter.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

// One Lang value and what parsing it must give; code, primary, sub and rightToLeft are compared
// only when accepted is true.
struct ValueCase {
    const char16_t* value;
    bool accepted;
    const char16_t* code;
    int primary;
    int sub;
    bool rightToLeft;
};

class LangValue : public testing::TestWithParam<ValueCase> {};

TEST_P(LangValue, TokensAndAcceptance)
{
    const ValueCase& c = GetParam();
    LanguageInfo record;
    EXPECT_EQ(ParseLanguageValue(c.value, record), c.accepted);
    if (!c.accepted)
        return;
    EXPECT_EQ(record.code, c.code);
    EXPECT_EQ(record.primaryLanguageId, c.primary);
    EXPECT_EQ(record.subLanguageId, c.sub);
    EXPECT_EQ(record.rightToLeft, c.rightToLeft);
}

// Taken together, the cases show that the code is kept as written, spaces included; that numbers
// are read from an optional sign and leading digits, so "+7x" gives 7 and " -3 " gives -3; that a
// nonzero fourth token, even one too large for an int, sets right-to-left; and that tokens after
// the fourth are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangValue,
    testing::Values(ValueCase{u"XY,4,2,0", true, u"XY", 4, 2, false},
                    ValueCase{u"EN,0,0,0", true, u"EN", 0, 0, false}, // English needs no primary id
                    ValueCase{u"en,0,0,0", true, u"en", 0, 0, false}, ValueCase{u"XY,0,0,0", false, u"", 0, 0, false},
                    ValueCase{u"XY,,1,0", false, u"", 0, 0, false}, // three tokens only
                    ValueCase{u"XY,4,2,1,extra", true, u"XY", 4, 2, true},
                    ValueCase{u",,XY,,,4,,2,,1", true, u"XY", 4, 2, true}, // runs and leading commas
                    ValueCase{u" X Y ,  +7x, -3 ,0", true, u" X Y ", 7, -3, false},
                    ValueCase{u"XY,abc,1,0", false, u"", 0, 0, false}, // no digits: primary 0
                    ValueCase{u"XY,1,0,99999999999999", true, u"XY", 1, 0, true},
                    ValueCase{u"", false, u"", 0, 0, false}));

class LanguageListFile : public testing::Test {
protected:
    // Writes the given text as LinguaDesk.ini in a fresh scratch folder and reads the list from
    // the path Write returns.
    std::vector<LanguageInfo> Read(const std::string& ini)
    {
        return ReadLanguageList(folder.Write("LinguaDesk.ini", ini));
    }
    ScratchFolder folder;
};

// Sorting compares code units, so the capitals B and Z come before the lowercase a and "alpha"
// ends up last, while index still holds the N of its NameN key (Beta was entry 3).
TEST_F(LanguageListFile, SortsByCodeUnitsAndKeepsIndexes)
{
    const auto list = Read(
        "[Lang]\nName1=Zulu\nLang1=ZU,53,0,0\nName2=alpha\nLang2=AL,28,0,0\n"
        "Name3=Beta\nLang3=BE,35,0,0\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, u"Beta");
    EXPECT_EQ(list[1].name, u"Zulu");
    EXPECT_EQ(list[2].name, u"alpha");
    EXPECT_EQ(list[0].index, 3);
    EXPECT_EQ(list[2].index, 2);
}

// Section and key names match regardless of case. Entry 2 is rejected but reading goes on, entry 4
// has an empty name and ends the list, so Name5 is never reached although it comes earlier in the
// text.
TEST_F(LanguageListFile, StopsAtFirstGapAndDropsRejectedValues)
{
    const auto list = Read(
        "[lang]\nname1=Deutsch\nLANG1=DE,7,0,0\nName2=Bad\nLang2=XY,,1,0\n"
        "Name3=Français\nLang3=FR,12,0,0\nName5=Late\nLang5=LA,1,0,0\n"
        "Name4=\nLang4=IT,16,0,0\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, u"DE");
    EXPECT_EQ(list[1].name, u"Français");
    EXPECT_EQ(list[1].index, 3);
}

TEST_F(LanguageListFile, MissingFileGivesEmptyList)
{
    EXPECT_TRUE(ReadLanguageList(folder.Path() + "LinguaDesk.ini").empty());
}

// A pipe where LinguaDesk.ini should be once held start-up forever.
TEST_F(LanguageListFile, PipeReadsAsMissingFile)
{
    // The writer has not opened the pipe yet, so a reader that opened it and waited would block;
    // the list must come back empty, as for a missing file.
    LateFifoWriter pipe(folder.Path() + "LinguaDesk.ini", "[Lang]\nName1=Deutsch\nLang1=DE,7,0,0\n");
    ASSERT_TRUE(pipe.Made());
    EXPECT_TRUE(ReadLanguageList(pipe.Path()).empty());
}

// The whole list comes from one reading of the file (the figure for a long
// list is in bench/catalogue_bench).
TEST_F(LanguageListFile, LongListIsReadWhole)
{
    // Names run from L100001 to L110000, all of the same length, so sorting by code units keeps
    // them in index order and front and back stay the first and last entries written.
    std::string ini = "[Lang]\n";
    for (int n = 1; n <= 10000; ++n)
        ini += "Name" + std::to_string(n) + "=L" + std::to_string(100000 + n) + "\nLang" + std::to_string(n) + "=C" +
               std::to_string(n) + "," + std::to_string(n) + ",0,0\n";
    const auto list = Read(ini);
    ASSERT_EQ(list.size(), 10000u);
    EXPECT_EQ(list.front().name, u"L100001");
    EXPECT_EQ(list.back().code, u"C10000");
}

// An entry with sub id 2 matches only the id built with that sub id, while an entry with sub id 0
// matches the primary id with any sub id; the last id matches neither.
TEST(FindLanguage, SystemIdMatchesSubIdOrZero)
{
    std::vector<LanguageInfo> exact(1), any(1);
    ASSERT_TRUE(ParseLanguageValue(u"XY,4,2,0", exact[0]));
    ASSERT_TRUE(ParseLanguageValue(u"XY,4,0,0", any[0]));
    EXPECT_EQ(FindLanguageBySystemId(exact, 0x0804), &exact[0]);
    EXPECT_EQ(FindLanguageBySystemId(exact, 0x0404), nullptr);
    EXPECT_EQ(FindLanguageBySystemId(any, 0x0804), &any[0]);
    EXPECT_EQ(FindLanguageBySystemId(any, 0x0404), &any[0]);
    EXPECT_EQ(FindLanguageBySystemId(any, 0x0409), nullptr);
}

// For (22,1), list[1] with sub id 0 matches before list[2] is reached, so an earlier entry that
// accepts any sub id beats a later exact one.
TEST(FindLanguage, FirstMatchInListOrder)
{
    std::vector<LanguageInfo> list(3);
    ASSERT_TRUE(ParseLanguageValue(u"PT,22,2,0", list[0]));
    ASSERT_TRUE(ParseLanguageValue(u"BR,22,0,0", list[1]));
    ASSERT_TRUE(ParseLanguageValue(u"PX,22,1,0", list[2]));
    EXPECT_EQ(FindLanguageBySystemId(list, platform::MakeLanguageId(22, 1)), &list[1]);
    EXPECT_EQ(FindLanguageBySystemId(list, platform::MakeLanguageId(22, 2)), &list[0]);
}

// Only the whole code matches: a case difference or a prefix finds nothing.
TEST(FindLanguage, CodeIsExactAndCaseSensitive)
{
    std::vector<LanguageInfo> list(2);
    ASSERT_TRUE(ParseLanguageValue(u"XY,4,2,0", list[0]));
    ASSERT_TRUE(ParseLanguageValue(u"XYZ,4,2,0", list[1]));
    EXPECT_EQ(FindLanguageByCode(list, u"XYZ"), &list[1]);
    EXPECT_EQ(FindLanguageByCode(list, u"xy"), nullptr);
    EXPECT_EQ(FindLanguageByCode(list, u"X"), nullptr);
}

} // namespace
