/*
 * Checks WriteProfileString by writing LANG=DE into section CONFIG, comparing the whole file byte
 * for byte with the expected text, then reading the value back with ReadProfileString. The
 * parameterised cases cover the layouts a file can have; the other tests cover calls that must
 * return false and leave the file exactly as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProfileString.h"
#include "platform/ProfileWriter.h"
#include "tests/support/ScratchFolder.h"

using lingua::platform::ReadProfileString;
using lingua::platform::WriteProfileString;

struct WriteCase {
    const char* name;
    const char* before; // null: no file
    const char* after;
};

class ProfileWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriting, ChangesOnlyTheValue)
{
    const WriteCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder.Path() + "LinguaDesk.ini";
    if (c.before)
        folder.Write("LinguaDesk.ini", c.before);
    ASSERT_TRUE(WriteProfileString(path, "CONFIG", "LANG", "DE"));
    EXPECT_EQ(folder.Read("LinguaDesk.ini"), c.after);
    EXPECT_EQ(ReadProfileString(path, "CONFIG", "LANG", "", 127), "DE");
}

// The expected texts fix the rules: a found key keeps its indentation and spelling while its old
// value and trailing comment go; a new key follows the section's last nonblank line; a new section
// goes at the end in the file's own line ending, after a break added if the last line lacks one;
// only the first matching section is touched.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileWriting,
    testing::Values(
        WriteCase{"NoFile", nullptr, "[CONFIG]\nLANG=DE\n"},
        WriteCase{"ReplacesValueKeepsEverythingElse",
                  "; settings\n[Lang]\nName1=English\n\n[config]\n  lang = EN ; old\nOther=1\n[MAIL]\nSendto=a@b\n",
                  "; settings\n[Lang]\nName1=English\n\n[config]\n  lang = DE\nOther=1\n[MAIL]\nSendto=a@b\n"},
        WriteCase{"AddsKeyAfterSectionsLastLine", "[CONFIG]\nX=1\n\n[MAIL]\nSendto=a\n",
                  "[CONFIG]\nX=1\nLANG=DE\n\n[MAIL]\nSendto=a\n"},
        WriteCase{"AddsSectionAtEnd", "[Lang]\r\nName1=English\r\n",
                  "[Lang]\r\nName1=English\r\n[CONFIG]\r\nLANG=DE\r\n"},
        WriteCase{"LastLineWithoutBreak", "[Lang]\nName1=English", "[Lang]\nName1=English\n[CONFIG]\nLANG=DE\n"},
        WriteCase{"KeepsCrLfAndByteOrderMark", "\xEF\xBB\xBF[CONFIG]\r\nLANG=EN\r\n",
                  "\xEF\xBB\xBF[CONFIG]\r\nLANG=DE\r\n"},
        WriteCase{"OnlyFirstMatchingSection", "[CONFIG]\nA=1\n[CONFIG]\nLANG=EN\n",
                  "[CONFIG]\nA=1\nLANG=DE\n[CONFIG]\nLANG=EN\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ProfileWriter, RefusesLineBreaksInsteadOfAddingLines)
{
    ScratchFolder folder;
    const std::string path = folder.Write("a.ini", "[CONFIG]\nLANG=EN\n");
    // The value holds a line break followed by a section header; the call fails, and the unchanged
    // bytes show nothing was written, not even the part before the break.
    EXPECT_FALSE(WriteProfileString(path, "CONFIG", "LANG", "DE\n[Evil]"));
    EXPECT_EQ(folder.Read("a.ini"), "[CONFIG]\nLANG=EN\n");
}

TEST(ProfileWriter, UnwritableFolderFailsAndLeavesFileAlone)
{
    ScratchFolder folder;
    EXPECT_FALSE(WriteProfileString(folder.Path() + "missing/dir/a.ini", "CONFIG", "LANG", "DE"));
}

TEST(ProfileWriter, FileThatCannotBeReadIsNotReplaced)
{
    // Writing after a failed read would drop every other setting of the file.
    ScratchFolder folder;
    const std::string loop = folder.Path() + "loop.ini";
    // A link that points at itself makes every open through it fail; lstat then shows the path is
    // still that link, not a new regular file.
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    EXPECT_FALSE(WriteProfileString(loop, "CONFIG", "LANG", "DE"));
    struct stat info {};
    ASSERT_EQ(lstat(loop.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    // Root can read a file that has no read bit, so the second half would prove nothing and is
    // skipped.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root from reading";
    const std::string settings = "[Lang]\nName1=English\nLang1=EN,9,0,0\n[CONFIG]\nLANG=EN\n";
    const std::string path = folder.Write("LinguaDesk.ini", settings);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0); // writable, not readable
    EXPECT_FALSE(WriteProfileString(path, "CONFIG", "LANG", "DE"));
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(folder.Read("LinguaDesk.ini"), settings);
}

TEST(ProfileWriter, ReadOnlyFileIsLeftAlone)
{
    ScratchFolder folder;
    const std::string path = folder.Write("LinguaDesk.ini", "[CONFIG]\nLANG=EN\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteProfileString(path, "CONFIG", "LANG", "DE"));
    EXPECT_EQ(folder.Read("LinguaDesk.ini"), "[CONFIG]\nLANG=EN\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}
