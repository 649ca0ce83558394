/*
 * Tests WriteTextExportFiles, which writes each language's recorded modifications from a
 * CTextCatalogue to a file named after the language code in a given folder. Each test fills a
 * catalogue through Record, exports into a TempFolder, then compares the bytes read back and the
 * catalogue's two flags. A full success clears only the unreported flag, and unsaved revisions
 * stay. A failed write, a refused name or a missing folder leaves the unreported flag set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/output/TextExport.h"
#include "tests/output/TempFolder.h"

namespace
{

// Binary mode keeps CR LF pairs exactly as written; a file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// LoadLanguage is called before each record so that the modification lands under that language, as
// the per-language files in the first test show.
void Record(CTextCatalogue& catalogue, const std::string& code, const std::string& english,
            const std::string& newText)
{
    catalogue.LoadLanguage(code);
    catalogue.RecordModification(english, newText);
}

TEST(TextExport, OneFilePerLanguageWithCrLfAndUnescapedTexts)
{
    TempFolder folder;
    CTextCatalogue catalogue;
    Record(catalogue, "JPN", "Open", "開く");
    Record(catalogue, "EN", "Open", "Open...");
    Record(catalogue, "JPN", "Close", "閉じる");
    // The expected bytes show each LF written as CR LF, so the text's own CR LF becomes CR CR LF,
    // while quotes, the separator and angle brackets are written unescaped.
    Record(catalogue, "JPN", "Two\nlines", "a \"quote\" )=>( & <x>\r\nend");

    const lingua::TextExportResult result = lingua::WriteTextExportFiles(catalogue, folder.Path());

    ASSERT_TRUE(result.allWritten);
    // Files come back in language-code order, EN before JPN, although JPN was recorded first.
    ASSERT_EQ(result.paths,
              (std::vector<std::string>{folder.Path() + "/EN.txt", folder.Path() + "/JPN.txt"}));
    EXPECT_EQ(ReadBytes(result.paths[0]), "\"Open\"=>(Open...)\r\n");
    // Within a file, lines follow the English text, so Close comes before Open.
    EXPECT_EQ(ReadBytes(result.paths[1]), "\"Close\"=>(閉じる)\r\n"
                                          "\"Open\"=>(開く)\r\n"
                                          "\"Two\r\nlines\"=>(a \"quote\" )=>( & <x>\r\r\nend)\r\n");
    EXPECT_FALSE(catalogue.HasUnreportedRevisions());
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
}

TEST(TextExport, ExistingFileIsTruncated)
{
    TempFolder folder;
    // 500 bytes, far longer than the new line, so any leftover x would show the file was
    // overwritten without being truncated.
    std::ofstream(folder.Path() + "/DE.txt") << std::string(500, 'x');
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    // A trailing slash on the folder gives the same DE.txt.
    ASSERT_TRUE(lingua::WriteTextExportFiles(catalogue, folder.Path() + "/").allWritten);
    EXPECT_EQ(ReadBytes(folder.Path() + "/DE.txt"), "\"Yes\"=>(Ja)\r\n");
}

TEST(TextExport, FailedWriteKeepsTheUnreportedFlag)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    // 0500 leaves read and search but no write permission, so DE.txt cannot be created.
    chmod(folder.Path().c_str(), 0500);
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    const lingua::TextExportResult result = lingua::WriteTextExportFiles(catalogue, folder.Path());
    // Write permission is restored so TempFolder's destructor can remove the folder.
    chmod(folder.Path().c_str(), 0700);

    EXPECT_FALSE(result.allWritten);
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

// A language code is used as a file name: one that would write outside the
// folder or under another name is refused, the others are still written.
TEST(TextExport, LanguageCodeThatIsNoSafeFileNameIsRefused)
{
    namespace fs = std::filesystem;
    // One code climbs out through "..", one reaches into an existing subfolder, and the third
    // holds a NUL that the system call would cut to DE; its explicit length of 4 keeps the NUL in
    // the string.
    for (const std::string& code : {std::string("../DE"), std::string("sub/DE"), std::string("DE\0x", 4)}) {
        SCOPED_TRACE(code);
        TempFolder folder;
        // out/sub exists so that the "sub/DE" case would succeed if the code were not refused.
        fs::create_directories(folder.Path() + "/out/sub");
        CTextCatalogue catalogue;
        Record(catalogue, code, "Yes", "Ja");
        // The EN record shows that one refused code does not stop the other languages from being
        // written.
        Record(catalogue, "EN", "Yes", "Yes!");

        const lingua::TextExportResult result = lingua::WriteTextExportFiles(catalogue, folder.Path() + "/out");

        EXPECT_FALSE(result.allWritten);
        EXPECT_TRUE(catalogue.HasUnreportedRevisions());
        EXPECT_EQ(ReadBytes(folder.Path() + "/out/EN.txt"), "\"Yes\"=>(Yes!)\r\n");
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            names.push_back(fs::relative(entry.path(), folder.Path()).string());
        std::sort(names.begin(), names.end());
        // The full recursive listing proves no DE file appeared in, above or below out.
        EXPECT_EQ(names, (std::vector<std::string>{"out", "out/EN.txt", "out/sub"}));
    }
}

TEST(TextExport, MissingFolderKeepsTheUnreportedFlag)
{
    TempFolder folder;
    CTextCatalogue catalogue;
    Record(catalogue, "DE", "Yes", "Ja");

    // The export does not create the missing folder.
    EXPECT_FALSE(lingua::WriteTextExportFiles(catalogue, folder.Path() + "/missing").allWritten);
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

} // namespace
