/*
 * Checks that ScanLanguageFiles walks a folder tree and adds each readable language file to a
 * CTextCatalogue, and that ScanLanguageFilesWithEntries gives the same catalogue while building
 * the entries for one language code and reporting progress. Each small file carries a single
 * string whose English text names it, so the order of the entries shows the order in which the
 * files were added. The larger test compares the two paths row by row over files with repeated
 * ids, missing translations and strings without English.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "common/FileReading.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageScan.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

// A language file whose single string S1 has the given English text, so the file can be recognised
// among the loaded entries.
std::string LanguageFile(const std::string& english)
{
    return "<Strings><S1><EN>" + english + "</EN></S1></Strings>";
}

// Loads English first, because the catalogue's entries are built only by LoadLanguage, then lists
// their English texts in catalogue order.
std::vector<std::string> EnglishTexts(CTextCatalogue& catalogue)
{
    catalogue.LoadLanguage("EN");
    std::vector<std::string> texts;
    for (const auto& entry : catalogue.Entries())
        texts.emplace_back(entry->english);
    return texts;
}

// Going by the expected results: entries come in name order, with each folder walked as it is met,
// and every name that starts with a dot is skipped, file or folder, at any depth. A name counts as
// a language file when it ends in lowercase "xml", with or without a dot before it. Files that are
// cut off or have no root element are left out. The scan still returns true.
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
    // Each file is named where it lies below the folder, as an exchange id names it.
    std::vector<std::string> names;
    // FileName gives each file's path relative to the scanned folder, not the full path.
    for (std::size_t f = 0; f < catalogue.Files().size(); ++f)
        names.push_back(catalogue.FileName(f));
    EXPECT_EQ(names, (std::vector<std::string>{"a/one/two/deep.xml", "a/z.xml", "b.xml", "dataxml"}));
}

// A sparse file of 40 GB, or one just over the limit, would end the start
// in an allocation failure: it is left out and named, the rest loads.
TEST(ScanLanguageFiles, AFileTooLargeIsNamedAndLeftOut)
{
    ScratchFolder folder;
    folder.Write("a.xml", LanguageFile("a"));
    const std::string huge = folder.Write("huge.xml", LanguageFile("huge"));
    // The file becomes 40 GiB, which stays sparse on disk, so the test needs no real space for it.
    ASSERT_EQ(truncate(huge.c_str(), 40ll << 30), 0);
    const std::string over = folder.Write("over.xml", LanguageFile("over"));
    // One byte over kMaxLanguageFileBytes, to show that the limit itself is the largest size that
    // is read.
    ASSERT_EQ(truncate(over.c_str(), static_cast<off_t>(kMaxLanguageFileBytes + 1)), 0);
    folder.Write("z.xml", LanguageFile("z"));
    CTextCatalogue catalogue;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ScanLanguageFiles(catalogue, folder.Path()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(EnglishTexts(catalogue), (std::vector<std::string>{"a", "z"}));
    // A single line per file that is left out, in scan order, naming its full path; nothing else
    // reaches stderr.
    EXPECT_EQ(said, "LinguaDesk! Could not be read: " + huge + " (too large)\nLinguaDesk! Could not be read: " + over +
                        " (too large)\n");
}

// sub/loop points back at the scanned root. The scan must still end, and s.xml is loaded only
// once.
TEST(ScanLanguageFiles, LinkBackIntoTheTreeEnds)
{
    ScratchFolder folder;
    folder.Write("sub/s.xml", LanguageFile("s"));
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path() + "sub/loop");
    CTextCatalogue catalogue;
    EXPECT_TRUE(ScanLanguageFiles(catalogue, folder.Path()));
    EXPECT_EQ(EnglishTexts(catalogue), std::vector<std::string>{"s"});
}

// A missing folder gives false and leaves the catalogue without any files.
TEST(ScanLanguageFiles, MissingFolderIsFalse)
{
    ScratchFolder folder;
    CTextCatalogue catalogue;
    EXPECT_FALSE(ScanLanguageFiles(catalogue, folder.Path() + "absent"));
    EXPECT_TRUE(catalogue.Files().empty());
}

// Each entry as (English, translation, id, position of its file, position of its string).
using EntryRow = std::tuple<std::string, std::string, std::string, std::size_t, std::size_t>;

// Turns every entry into a tuple so two catalogues can be compared in a single EXPECT_EQ.
std::vector<EntryRow> Rows(const CTextCatalogue& catalogue)
{
    std::vector<EntryRow> rows;
    for (const auto& entry : catalogue.Entries())
        rows.emplace_back(entry->english, entry->translation, entry->stringId, entry->file, entry->string);
    return rows;
}

// A file of `count` strings, numbered from `first`: big ones take longer to
// parse than the small ones after them, so they finish out of order.
std::string StringsFile(int first, int count)
{
    std::string text = "<Strings><!-- generated -->";
    for (int i = first; i < first + count; ++i) {
        // Ids repeat every seven strings, so one file holds duplicate ids. Every third string has
        // no DE text, and every fifth is followed by a string that has only DE, so each language
        // code gives a different set of entries.
        const std::string id = "S" + std::to_string(i % 7); // ids repeat
        text += "<" + id + "><EN>Text " + std::to_string(i) + "</EN>";
        if (i % 3 != 0)
            text += "<DE>Text " + std::to_string(i) + " auf Deutsch</DE>";
        text += "</" + id + ">";
        if (i % 5 == 0)
            text += "<NoEnglish><DE>nur Deutsch</DE></NoEnglish>";
    }
    return text + "</Strings>";
}

// Files 0, 3, 6 and 9 hold 3000 strings each and the others 5 + file, e.g. file 1 holds 6.
// Numbering carries on across files, so no two files share a text. The files lie in nested folders
// so name order matters.
TEST(ScanLanguageFilesWithEntries, GivesTheCatalogueOfTheScanFollowedByLoadLanguage)
{
    ScratchFolder folder;
    const char* const names[] = {"a.xml",   "b.xml", "m/c.xml", "m/d.xml", "m/n/e.xml",
                                 "m/f.xml", "g.xml", "h.xml",   "z/i.xml", "z/j.xml"};
    int first = 0;
    int file = 0;
    for (const char* name : names) {
        const int count = file % 3 == 0 ? 3000 : 5 + file;
        folder.Write(name, StringsFile(first, count));
        first += count;
        ++file;
    }
    folder.Write("m/broken.xml", "<Strings><S1><EN>cut off</EN>");
    folder.Write("m/n/noroot.xml", "<!-- nothing but a comment -->");

    // The empty code is included to show that both paths agree even when no language is named.
    for (const std::string code : {"DE", "EN", ""}) {
        CTextCatalogue allAtOnce;
        ASSERT_TRUE(ScanLanguageFiles(allAtOnce, folder.Path()));
        allAtOnce.LoadLanguage(code);

        CTextCatalogue stepByStep;
        std::vector<int> progress;
        ASSERT_TRUE(ScanLanguageFilesWithEntries(stepByStep, folder.Path(), code,
                                                 [&](int percent) { progress.push_back(percent); }));

        EXPECT_EQ(stepByStep.LanguageCode(), allAtOnce.LanguageCode()) << code;
        ASSERT_EQ(stepByStep.Files().size(), 10u) << code;
        for (std::size_t f = 0; f < 10; ++f)
            EXPECT_EQ(stepByStep.FileName(f), allAtOnce.FileName(f)) << code;
        EXPECT_EQ(Rows(stepByStep), Rows(allAtOnce)) << code;
        // One value per file found, the broken and the rootless ones included.
        ASSERT_EQ(progress.size(), 12u) << code;
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << code;
        EXPECT_EQ(progress.front(), 8) << code;
        EXPECT_EQ(progress.back(), 100) << code;
    }
}

// The language code is set even though the folder is missing, and no progress is reported.
TEST(ScanLanguageFilesWithEntries, MissingFolderIsFalseWithTheLanguageSet)
{
    ScratchFolder folder;
    CTextCatalogue catalogue;
    std::vector<int> progress;
    EXPECT_FALSE(ScanLanguageFilesWithEntries(catalogue, folder.Path() + "absent", "DE",
                                              [&](int percent) { progress.push_back(percent); }));
    EXPECT_EQ(catalogue.LanguageCode(), "DE");
    EXPECT_TRUE(catalogue.Files().empty());
    EXPECT_TRUE(catalogue.Entries().empty());
    EXPECT_TRUE(progress.empty());
}

} // namespace
