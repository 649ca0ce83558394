/*
 * Tests WriteTextExportFiles, which writes each recorded language's edits to <code>.txt in the
 * given folder, with one line per edit in English order. Each line has the form "english"=>(text)
 * followed by CRLF, and every LF inside a text becomes CRLF. The returned TextExportResult gives
 * the paths written in code order, whether all were written, the refused codes, and for a failed
 * file its path and error. A complete export clears the catalogue's unreported flag and leaves the
 * unsaved flag; a failure or refusal keeps the unreported flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/output/TextExport.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::output;

namespace {

// Loads the language, then records into it; the edit goes to the language loaded last, so the
// order of these calls matters.
void Record(CTextCatalogue& catalogue, const std::string& code, const std::string& english, const std::string& newText)
{
    catalogue.LoadLanguage(code);
    catalogue.RecordModification(english, newText);
}

TEST(TextExport, OneFilePerLanguageWithCrLfAndUnescapedTexts)
{
    ScratchFolder folder;
    CTextCatalogue catalogue;
    Record(catalogue, "JPN", "Open", "開く");
    Record(catalogue, "EN", "Open", "Open...");
    Record(catalogue, "JPN", "Close", "閉じる");
    Record(catalogue, "JPN", "Two\nlines", "a \"quote\" )=>( & <x>\r\nend");

    const TextExportResult result = WriteTextExportFiles(catalogue, folder.Root());

    ASSERT_TRUE(result.allWritten);
    ASSERT_EQ(result.paths, (std::vector<std::string>{folder.Root() + "/EN.txt", folder.Root() + "/JPN.txt"}));
    EXPECT_EQ(ReadBytes(result.paths[0]), "\"Open\"=>(Open...)\r\n");
    EXPECT_EQ(ReadBytes(result.paths[1]),
              "\"Close\"=>(閉じる)\r\n"
              "\"Open\"=>(開く)\r\n"
              "\"Two\r\nlines\"=>(a \"quote\" )=>( & <x>\r\r\nend)\r\n");
    EXPECT_FALSE(catalogue.HasUnreportedRevisions());
    // Exporting counts as reporting the edits, not as saving them.
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
}

TEST(TextExport, ExistingFileIsTruncated)
{
    ScratchFolder folder;
    std::ofstream(folder.Root() + "/DE.txt") << std::string(500, 'x');
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    // A trailing slash on the folder gives the same path, and the 500 bytes already there are
    // replaced rather than appended to.
    ASSERT_TRUE(WriteTextExportFiles(catalogue, folder.Root() + "/").allWritten);
    EXPECT_EQ(ReadBytes(folder.Root() + "/DE.txt"), "\"Yes\"=>(Ja)\r\n");
}

TEST(TextExport, FailedWriteKeepsTheUnreportedFlag)
{
    // Root can write into a folder without write permission, so the failure could not be provoked.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ScratchFolder folder;
    // Mode 0500 takes write permission from the folder, so creating DE.txt fails.
    chmod(folder.Root().c_str(), 0500);
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    const TextExportResult result = WriteTextExportFiles(catalogue, folder.Root());
    // Write permission is restored right after the call, whatever the checks then report.
    chmod(folder.Root().c_str(), 0700);

    EXPECT_FALSE(result.allWritten);
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

// A language code is used as a file name: one that would write outside the
// folder or under another name is refused, the others are still written.
TEST(TextExport, LanguageCodeThatIsNoSafeFileNameIsRefused)
{
    namespace fs = std::filesystem;
    // A parent step, a subfolder and an embedded zero byte; the zero byte would shorten the name
    // to DE if passed to the system.
    for (const std::string& code : {std::string("../DE"), std::string("sub/DE"), std::string("DE\0x", 4)}) {
        SCOPED_TRACE(code);
        ScratchFolder folder;
        fs::create_directories(folder.Root() + "/out/sub");
        CTextCatalogue catalogue;
        Record(catalogue, code, "Yes", "Ja");
        Record(catalogue, "EN", "Yes", "Yes!");

        const TextExportResult result = WriteTextExportFiles(catalogue, folder.Root() + "/out");

        EXPECT_FALSE(result.allWritten);
        // Only the bad code is listed as refused, and EN is still written, yet allWritten is
        // false.
        EXPECT_EQ(result.refusedLanguages, std::vector<std::string>{code});
        EXPECT_TRUE(catalogue.HasUnreportedRevisions());
        EXPECT_EQ(ReadBytes(folder.Root() + "/out/EN.txt"), "\"Yes\"=>(Yes!)\r\n");
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Root()))
            names.push_back(fs::relative(entry.path(), folder.Root()).string());
        std::sort(names.begin(), names.end());
        // The tree holds only what the test made plus EN.txt, so nothing went outside out, into
        // sub, or under a shortened name.
        EXPECT_EQ(names, (std::vector<std::string>{"out", "out/EN.txt", "out/sub"}));
    }
}

// The bytes fit the stream's buffer, so only the close tells that the disk
// was full; the export must not count as delivered.
TEST(TextExport, AFullDiskFailsTheExportWithItsReason)
{
    ScratchFolder folder;
    // The export follows this link to /dev/full, where writes fail with ENOSPC.
    ASSERT_EQ(symlink("/dev/full", (folder.Root() + "/DE.txt").c_str()), 0);
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    const TextExportResult result = WriteTextExportFiles(catalogue, folder.Root());

    EXPECT_FALSE(result.allWritten);
    // The failure names the path as the export built it, not the link's target.
    EXPECT_EQ(result.failedPath, folder.Root() + "/DE.txt");
    EXPECT_EQ(result.failure.Error(), std::errc::no_space_on_device);
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

// The file takes the code as it stands, as the revision document does.
TEST(TextExport, ACodeWithATrailingBlankIsWrittenAsStated)
{
    ScratchFolder folder;
    CTextCatalogue catalogue;
    Record(catalogue, "JPN ", "Yes", "はい");
    const TextExportResult result = WriteTextExportFiles(catalogue, folder.Root());
    EXPECT_TRUE(result.allWritten);
    // The blank stays in the file name, between the code and .txt.
    EXPECT_EQ(ReadBytes(folder.Root() + "/JPN .txt"), "\"Yes\"=>(はい)\r\n");
    EXPECT_FALSE(catalogue.HasUnreportedRevisions());
}

TEST(TextExport, MissingFolderKeepsTheUnreportedFlag)
{
    ScratchFolder folder;
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    // A folder that does not exist is a failure; it is not created.
    EXPECT_FALSE(WriteTextExportFiles(catalogue, folder.Root() + "/missing").allWritten);
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

} // namespace
