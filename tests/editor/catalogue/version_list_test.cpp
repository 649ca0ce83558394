/*
 * Tests reading of version lists. ParseVersionLine takes the English text from one exported line,
 * ReadVersionFile gathers such texts from one file, and VersionNameFromFileName turns a file name
 * into a version name. VersionList loads every list of a folder's Version subfolder. Once
 * SelectVersion chooses one, IsShown lets through only strings whose English is in that version's
 * set, and with none chosen it lets through all.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "editor/catalogue/VersionList.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

struct LineCase {
    const char* line;
    bool parsed;
    const char* english;
};

class VersionLine : public testing::TestWithParam<LineCase> {};

TEST_P(VersionLine, Parses)
{
    const LineCase& c = GetParam();
    std::string english = "unchanged";
    std::string value;
    // english starts as "unchanged" and is compared only for lines that parse; value isn't checked
    // here.
    EXPECT_EQ(ParseVersionLine(c.line, english, value), c.parsed) << c.line;
    if (c.parsed) {
        EXPECT_EQ(english, c.english) << c.line;
    }
}

// The rows show the format. The line starts with a quote or "(". Blanks may stand around "=>" but
// not inside it. The signature may appear once, and the last ")" closes the value. Quotes,
// parentheses and "=>" inside the English are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionLine,
    testing::Values(LineCase{"\"Open file\"=>(Datei öffnen)", true, "Open file"}, // as the text export writes
                    LineCase{"\"Open file\" \t=>\t (x)", true, "Open file"},      // blanks around "=>"
                    LineCase{"\"Open file\"= >(x)", false, ""},                   // blank inside "=>"
                    LineCase{"\"a\"=>(b)\"c\"=>(d)", false, ""},                  // signature twice
                    LineCase{"\"Open\"=>(x) trailing", false, ""},
                    LineCase{"\"Open\"=>(x)  \t", true, "Open"}, // trailing blanks
                    LineCase{"\"\"=>(x)", true, ""},             // empty English text
                    LineCase{"\"Say \"hi\" (now) => ok\"=>(x)", true, "Say \"hi\" (now) => ok"},
                    LineCase{" \"Open\"=>(x)", false, ""},  // must start with it
                    LineCase{"\"Open\"=>( ", true, "Open"}, // "(" last: nothing after it
                    LineCase{"\"Open\"=>(x", false, ""}, LineCase{"\"Open\"=>(a)b)", true, "Open"}, // last ")" closes
                    LineCase{"(Open\"=>(x)", true, "Open"},
                    LineCase{"(Open\"=>(x", false, ""}, // no quote first: ")" last
                    LineCase{"\"=>(x)", true, ""}, LineCase{"no specials here", false, ""}));

TEST(VersionFile, ReadsRecordsSkippingBlanksAndBadLines)
{
    ScratchFolder folder;
    // The file starts with a UTF-8 byte order mark, mixes CR-LF and LF endings and ends without a
    // newline. Blank, whitespace-only and malformed lines are skipped, and the empty English of
    // the fifth line adds nothing.
    const std::string path = folder.Write("v.txt",
                                          "\xEF\xBB\xBF\"First\"=>(1)\r\n"
                                          "\r\n"
                                          "   \t\n"
                                          "garbage\n"
                                          "\"\"=>(empty)\n"
                                          "\"Second\" => (2)\r\n"
                                          "\"Third\"=>(3)");
    std::set<std::string> texts;
    EXPECT_TRUE(ReadVersionFile(path, texts));
    EXPECT_EQ(texts, (std::set<std::string>{"First", "Second", "Third"}));
}

TEST(VersionFile, OverLongLineEndsTheFile)
{
    ScratchFolder folder;
    // The opening quote plus the closing "=>() add six characters, so the fits line is exactly
    // kMaxVersionLineChars long and is kept despite its CR-LF. tooLong is one over, and reading
    // stops there, so "After" is lost too.
    const std::string fits(kMaxVersionLineChars - 6, 'a');
    const std::string tooLong(kMaxVersionLineChars - 5, 'b');
    const std::string path =
        folder.Write("v.txt", "\"Before\"=>(1)\n\"" + fits + "\"=>()\r\n\"" + tooLong + "\"=>()\n\"After\"=>(2)\n");
    std::set<std::string> texts;
    ReadVersionFile(path, texts);
    EXPECT_EQ(texts, (std::set<std::string>{"Before", fits}));
}

TEST(VersionFile, MissingFileOrPipeIsFalse)
{
    std::set<std::string> texts;
    EXPECT_FALSE(ReadVersionFile("/nonexistent/v.txt", texts));
    ScratchFolder folder;
    const std::string pipe = folder.Path() + "v.txt";
    // Opening a FIFO for reading blocks until a writer appears, so it must be refused before
    // opening, or this test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadVersionFile(pipe, texts)); // no writer: must not be opened
    EXPECT_TRUE(texts.empty());
}

TEST(VersionName, UpToFirstLowerCaseTxt)
{
    // The name is the text before the first lowercase ".txt": an uppercase extension stays in the
    // name, and "a.txt.txt" becomes "a".
    EXPECT_EQ(VersionNameFromFileName("Release 2.txt"), u"Release 2");
    EXPECT_EQ(VersionNameFromFileName("Notes.TXT"), u"Notes.TXT");
    EXPECT_EQ(VersionNameFromFileName("a.txt.txt"), u"a");
}

class VersionLists : public testing::Test {
protected:
    ScratchFolder folder;
    VersionList list;
};

TEST_F(VersionLists, LoadsTxtFilesAndFilters)
{
    folder.Write("Version/Release 2.txt", "\"Open file\"=>(x)\n\"Close\"=>(y)\n");
    folder.Write("Version/Notes.TXT", "\"Close\"=>(y)\n");
    folder.Write("Version/empty.txt", "");
    folder.Write("Version/readme.md", "\"Open file\"=>(x)\n");
    ASSERT_TRUE(list.LoadVersionLists(folder.Path()));
    // A .txt file counts whatever the case of its extension, an empty one included, while
    // readme.md is skipped; the expected order is byte order, capitals first.
    EXPECT_EQ(list.Names(), (std::vector<std::u16string>{u"Notes.TXT", u"Release 2", u"empty"}));

    EXPECT_TRUE(list.IsShown("anything")); // nothing selected
    list.SelectVersion(u"Release 2");
    EXPECT_TRUE(list.IsShown("Open file"));
    EXPECT_FALSE(list.IsShown("Open file ")); // byte for byte
    EXPECT_FALSE(list.IsShown("open file"));
    list.SelectVersion(u"empty");
    EXPECT_FALSE(list.IsShown("Close"));
    // A name matching no list, here off by case alone, clears the selection, so every string shows
    // again.
    list.SelectVersion(u"release 2"); // names compare exactly
    EXPECT_EQ(list.Selected(), nullptr);
    EXPECT_TRUE(list.IsShown("Close"));
}

TEST_F(VersionLists, MissingFolderLeavesListEmpty)
{
    // The fresh scratch folder has no Version subfolder, so loading fails and no names are listed.
    EXPECT_FALSE(list.LoadVersionLists(folder.Path()));
    EXPECT_TRUE(list.Names().empty());
}

} // namespace
