#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageScan.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

std::string LanguageFile(const std::string& english)
{
    return "<Strings><S1><EN>" + english + "</EN></S1></Strings>";
}

std::vector<std::string> EnglishTexts(CTextCatalogue& catalogue)
{
    catalogue.LoadLanguage("EN");
    std::vector<std::string> texts;
    for (const auto& entry : catalogue.Entries())
        texts.push_back(entry->english);
    return texts;
}

TEST(ScanLanguageFiles, DepthFirstSkippingDotEntriesAndUnreadableFiles)
{
    ScratchFolder folder;
    folder.Write("b.xml", LanguageFile("b"));
    folder.Write("a/one/two/deep.xml", LanguageFile("deep"));
    folder.Write("a/z.xml", LanguageFile("a/z"));
    folder.Write(".hidden/h.xml", LanguageFile("hidden folder"));
    folder.Write("a/one/.dot/d.xml", LanguageFile("dot below"));
    folder.Write(".x.xml", LanguageFile("dot file"));
    folder.Write("upper.XML", LanguageFile("upper case suffix"));
    folder.Write("noxml.txt", LanguageFile("text file"));
    folder.Write("broken.xml", "<Strings><S1>");
    folder.Write("noroot.xml", "<!-- only a comment -->");
    folder.Write("dataxml", LanguageFile("no dot needed"));
    ASSERT_EQ(mkfifo((folder.Path() + "pipe.xml").c_str(), 0600), 0); // no writer: must not be opened

    CTextCatalogue catalogue;
    EXPECT_TRUE(ScanLanguageFiles(catalogue, folder.Path()));
    EXPECT_EQ(EnglishTexts(catalogue), (std::vector<std::string>{"deep", "a/z", "b", "no dot needed"}));
}

TEST(ScanLanguageFiles, LinkBackIntoTheTreeEnds)
{
    ScratchFolder folder;
    folder.Write("sub/s.xml", LanguageFile("s"));
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path() + "sub/loop");
    CTextCatalogue catalogue;
    EXPECT_TRUE(ScanLanguageFiles(catalogue, folder.Path()));
    EXPECT_EQ(EnglishTexts(catalogue), std::vector<std::string>{"s"});
}

TEST(ScanLanguageFiles, MissingFolderIsFalse)
{
    ScratchFolder folder;
    CTextCatalogue catalogue;
    EXPECT_FALSE(ScanLanguageFiles(catalogue, folder.Path() + "absent"));
    EXPECT_TRUE(catalogue.Documents().empty());
}

} // namespace
