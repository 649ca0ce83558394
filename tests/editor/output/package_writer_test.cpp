/*
 * Checks that WriteReviserPackage lays a package out in a fixed order: the program image, the
 * revision document, four zero bytes, the folder list text and a trailer. It also checks that
 * reviser::ReadPackage gets the document and the folder list back from that layout. The folder
 * list is read from kFolderListFileName in the given folder and rewritten in SimpleIni's form
 * before packing, and FolderListText returns that same form. Other cases cover replacing an
 * existing file or link, building from an image file, and the error codes for a missing folder, a
 * zero byte in the document or a read-only destination.
 */
#include "editor/output/ReviserPackageWriter.h"

#include "common/ReviserPackageFormat.h"
#include "reviser/PackageReader.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lingua::editor::output;

namespace {

using namespace lingua;

// A stand-in program image with zero bytes inside, like a real one.
const std::string kImage = std::string(
    "\x7F"
    "ELF\0\0\0\x02 image body \0\0 end",
    26);
// A revision document in the reviser's MODIFY form, which the writer copies byte for byte after
// the image.
const std::string kDocument =
    "<?xml version=\"1.0\" ?>\n<MODIFY>\n    <IDS_0>\n        <EN>Open</EN>\n"
    "        <JPN>\xE9\x96\x8B\xE3\x81\x8F</JPN>\n    </IDS_0>\n</MODIFY>\n";

// Reads one trailer field. The trailer is the last kTrailerSize bytes of the file and field is a
// byte offset into it. The value is little-endian: 4 bytes wide for the magic field and 8 bytes
// for every other field.
std::uint64_t Field(const std::string& file, std::size_t field)
{
    const auto* trailer = reinterpret_cast<const unsigned char*>(file.data() + file.size() - package::kTrailerSize);
    return package::GetLittleEndian(trailer + field, field == package::kMagicField ? 4 : 8);
}

TEST(PackageWriter, WithoutFolderListTheTrailerFollowsTheDocument)
{
    ScratchFolder desk;
    const std::string destination = desk.Path() + "LinguaPatcher";
    ASSERT_TRUE(WriteReviserPackage(destination, kImage, kDocument, desk.Path()));

    const std::string file = desk.Read("LinguaPatcher");
    // With no folder list file, the package is the image, the document and 36 more bytes. Those
    // are the four zero bytes checked next and the trailer, so the trailer size works out as 32
    // here.
    ASSERT_EQ(file.size(), kImage.size() + kDocument.size() + 36);
    EXPECT_EQ(file.substr(0, kImage.size()), kImage);
    EXPECT_EQ(file.substr(kImage.size(), kDocument.size() + 4), kDocument + std::string(4, '\0'));
    EXPECT_EQ(Field(file, package::kMagicField), package::kMagic);
    // The four bytes that follow the magic field are compared as raw bytes, and the writer must
    // produce exactly these.
    EXPECT_EQ(file.substr(file.size() - 28, 4), "\x39\xAE\x21\x5D");
    EXPECT_EQ(Field(file, package::kDocumentOffsetField), kImage.size());
    // An empty folder list begins, and ends, where the trailer begins.
    EXPECT_EQ(Field(file, package::kFolderListOffsetField), file.size() - package::kTrailerSize);
    EXPECT_EQ(Field(file, package::kTotalSizeField), file.size());

    // Both outputs are preset so the test shows that ReadPackage overwrites them, including
    // setting the folder list to empty.
    std::string document = "stale";
    std::string folderList = "stale";
    ASSERT_TRUE(reviser::ReadPackage(destination, document, folderList));
    EXPECT_EQ(document, kDocument);
    EXPECT_EQ(folderList, "");

    struct stat info {};
    // Only the owner execute bit is checked.
    stat(destination.c_str(), &info);
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "a package is a program";
}

TEST(PackageWriter, CarriesTheFolderListAsSimpleIniSavesIt)
{
    ScratchFolder desk;
    desk.Write(kFolderListFileName,
               "; Folder list\r\n"
               "\r\n"
               "Loose = before sections\r\n"
               "[AP1]\r\n"
               "Name = Quill main \r\n"
               "\r\n"
               "; the folder\r\n"
               "Path=/opt/quill/\r\n"
               "name=Quill second\r\n"
               "[ap2]\n"
               "Windows =  Fonts\n"
               "[AP1]\n"
               "Folder=0\n");
    const std::string destination = desk.Path() + "LPatch";
    ASSERT_TRUE(WriteReviserPackage(destination, kImage, kDocument, desk.Path()));

    // SimpleIni keeps a comment's leading blank line and puts two line
    // breaks before every section after earlier output, the nameless too.
    const std::string expected =
        "; Folder list\r\n"
        "\r\n"
        "\r\n"
        "Loose=before sections\r\n"
        "\r\n"
        "\r\n"
        "[AP1]\r\n"
        "Name=Quill second\r\n"
        "\r\n"
        "; the folder\r\n"
        "Path=/opt/quill/\r\n"
        "Folder=0\r\n"
        "\r\n"
        "\r\n"
        "[ap2]\r\n"
        "Windows=Fonts\r\n";
    // The rewritten list drops the blanks around '=' and turns every line break into CRLF. It
    // keeps a key's first spelling with the value given last, and merges the repeated [AP1] into
    // the first one while [ap2] stays separate.
    EXPECT_EQ(FolderListText(desk.Path()), expected);

    std::string document;
    std::string folderList;
    ASSERT_TRUE(reviser::ReadPackage(destination, document, folderList));
    EXPECT_EQ(document, kDocument);
    EXPECT_EQ(folderList, expected);
    const std::string file = desk.Read("LPatch");
    EXPECT_EQ(file.size(), kImage.size() + kDocument.size() + expected.size() + 36);
    // The folder list follows the document and its four zero bytes.
    EXPECT_EQ(Field(file, package::kFolderListOffsetField), kImage.size() + kDocument.size() + 4);
}

TEST(PackageWriter, ReplacesAnExistingFileAndWritesTheSameBytesTwice)
{
    ScratchFolder desk;
    desk.Write(kFolderListFileName, "[AP1]\nPath=/x/\n");
    desk.Write("first", std::string(10000, 'x'));
    ASSERT_TRUE(WriteReviserPackage(desk.Path() + "first", kImage, kDocument, desk.Path()));
    ASSERT_TRUE(WriteReviserPackage(desk.Path() + "second", kImage, kDocument, desk.Path()));
    // The same inputs give identical files, and the 10000 bytes that were in first are gone rather
    // than left behind the shorter package.
    EXPECT_EQ(desk.Read("first"), desk.Read("second"));
    EXPECT_LT(desk.Read("first").size(), 10000u);
}

TEST(PackageWriter, ALinkAtTheDestinationIsReplacedNotWrittenThrough)
{
    ScratchFolder desk;
    const std::string other = desk.Write("other/notes.txt", "keep");
    const std::string destination = desk.Path() + "LinguaPatcher";
    // The destination becomes a symbolic link to another file, and the writer must replace the
    // link itself rather than write into its target.
    ASSERT_EQ(symlink(other.c_str(), destination.c_str()), 0);
    ASSERT_TRUE(WriteReviserPackage(destination, kImage, kDocument, desk.Path()));
    EXPECT_EQ(desk.Read("other/notes.txt"), "keep");
    EXPECT_EQ(desk.Read("LinguaPatcher").substr(0, kImage.size()), kImage);
}

TEST(PackageWriter, ImageFromAFile)
{
    ScratchFolder desk;
    const std::string image = desk.Write("LinguaPatch", kImage);
    ASSERT_TRUE(WriteReviserPackageFromImageFile(desk.Path() + "pkg", image, kDocument, desk.Path()));
    EXPECT_EQ(desk.Read("pkg").substr(0, kImage.size()), kImage);
    // An image path that does not exist makes the call fail.
    EXPECT_FALSE(WriteReviserPackageFromImageFile(desk.Path() + "pkg2", desk.Path() + "none", kDocument, desk.Path()));
}

TEST(PackageWriter, RefusesWhatCannotBeWrittenOrReadAndSaysWhy)
{
    ScratchFolder desk;
    const platform::FileResult missing =
        WriteReviserPackage(desk.Path() + "missing/pkg", kImage, kDocument, desk.Path());
    // A destination in a folder that does not exist reports ENOENT through FileResult::Error.
    EXPECT_EQ(missing.Error(), std::errc::no_such_file_or_directory);
    // A zero byte would end the document early for the reader.
    const platform::FileResult zero =
        WriteReviserPackage(desk.Path() + "pkg", kImage, std::string("<a>\0</a>", 8), desk.Path());
    EXPECT_EQ(zero.Error(), std::errc::invalid_argument);
    // The rejected document leaves no package behind, so the destination reads back empty.
    EXPECT_TRUE(desk.Read("pkg").empty());
}

// The user marked the file to keep it as it is: it is neither replaced nor
// made executable, for root as for anyone.
TEST(PackageWriter, RefusesAReadOnlyDestinationAndLeavesItsMode)
{
    ScratchFolder desk;
    const std::string destination = desk.Write("LPatch", "kept");
    ASSERT_EQ(chmod(destination.c_str(), 0444), 0);
    const platform::FileResult written = WriteReviserPackage(destination, kImage, kDocument, desk.Path());
    EXPECT_EQ(written.Error(), std::errc::permission_denied);
    EXPECT_EQ(desk.Read("LPatch"), "kept");
    struct stat info {};
    ASSERT_EQ(stat(destination.c_str(), &info), 0);
    // Only the permission bits are compared, so the file type bits in st_mode play no part.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

} // namespace
