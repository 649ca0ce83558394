/*
 * Tests ReadPackage, which takes the revision document and the folder list out of a program file.
 * Both are appended after the program image and described by a fixed-size trailer at the end.
 * Package builds a valid file from kImage, kDocument, four zero bytes, kFolderList and the encoded
 * trailer, and an optional damage callback can corrupt it. ReadFile reads the file from a scratch
 * folder while capturing the debug lines written to stderr. The tests check the outputs on a
 * valid, damaged, missing or exclusively held file, and which output is changed.
 */
#include "reviser/PackageReader.h"

#include "common/ReviserPackageFormat.h"
#include "platform/ExclusiveFile.h"
#include "tests/support/ScratchFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace lingua;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The length 12 is given because the literal holds zero bytes that a C-string constructor would
// stop at, and the literal is split so that E and F are not read as further hex digits of the
// escape.
const std::string kImage = std::string(
    "\x7F"
    "ELF\0\0image\0",
    12);
const std::string kDocument = "<MODIFY><IDS_0><EN>a</EN><JPN>b</JPN></IDS_0></MODIFY>";
const std::string kFolderList = "[AP1]\r\nPath=/opt/q/\r\n";

std::string Package(const std::function<void(std::string&)>& damage = {})
{
    const package::Trailer trailer = package::TrailerFor(kImage.size(), kDocument.size(), kFolderList.size());
    unsigned char bytes[package::kTrailerSize];
    package::EncodeTrailer(trailer, bytes);
    std::string file = kImage + kDocument + std::string(4, '\0') + kFolderList +
                       std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // The damage runs after the trailer is encoded, so it can change any byte, trailer included,
    // or replace the whole file.
    if (damage)
        damage(file);
    return file;
}

// Position of a trailer field in the whole file.
std::size_t At(const std::string& file, std::size_t field)
{
    // The trailer is the last kTrailerSize bytes and field is an offset inside it; a 100-byte file
    // with a 32-byte trailer would put field 6 at byte 74.
    return file.size() - package::kTrailerSize + field;
}

// Writes value over the field in place, least significant byte first, using the given number of
// bytes.
void SetField(std::string& file, std::size_t field, std::uint64_t value, std::size_t bytes)
{
    package::PutLittleEndian(reinterpret_cast<unsigned char*>(&file[At(file, field)]), value, bytes);
}

struct Read {
    bool ok = false;
    std::string document;
    std::string folderList;
    std::string debug;
};

Read ReadFile(const std::string& path, std::chrono::milliseconds delay = std::chrono::milliseconds(1000))
{
    Read result;
    // The outputs start as "stale" and "untouched" so a test can see whether ReadPackage cleared,
    // replaced or left each one.
    result.document = "stale";
    result.folderList = "untouched";
    CaptureStderr();
    // The delay is the wait before the one retry of a file that is in use.
    result.ok = reviser::ReadPackage(path, result.document, result.folderList, {delay});
    result.debug = GetCapturedStderr();
    return result;
}

// A package whose trailer has no folder list points that offset at the trailer.
std::string PackageWithoutFolderList()
{
    const package::Trailer trailer = package::TrailerFor(kImage.size(), kDocument.size(), 0);
    unsigned char bytes[package::kTrailerSize];
    package::EncodeTrailer(trailer, bytes);
    return kImage + kDocument + std::string(4, '\0') + std::string(reinterpret_cast<char*>(bytes), 32);
}

TEST(PackageReader, TakesBothTextsOutOfValidPackages)
{
    struct ValidPackage {
        const char* what;
        std::string file;
        std::string folderList;
    };
    const ValidPackage cases[] = {
        {"as written", Package(), kFolderList},
        {"high offset halves and total size are ignored", Package([](std::string& file) {
             // The reader must use only the low four bytes of each offset and ignore the total
             // size field, so these writes change nothing it reads.
             SetField(file, package::kDocumentOffsetField + 4, 0xDEADBEEF, 4);
             SetField(file, package::kFolderListOffsetField + 4, 0x01020304, 4);
             SetField(file, package::kTotalSizeField, 7, 8);
         }),
         kFolderList},
        {"an empty folder list points at the trailer", PackageWithoutFolderList(), ""},
    };
    for (const ValidPackage& c : cases) {
        ScratchFolder folder;
        const Read read = ReadFile(folder.Write("pkg", c.file));
        EXPECT_TRUE(read.ok) << c.what;
        EXPECT_EQ(read.document, kDocument) << c.what;
        EXPECT_EQ(read.folderList, c.folderList) << c.what;
        EXPECT_EQ(read.debug, "") << c.what;
    }
}

struct BadPackage {
    const char* what;
    std::function<void(std::string&)> damage;
};

TEST(PackageReader, RejectsFilesThatAreNoPackage)
{
    // The first four trailer bytes must be zero, the magic must match in little-endian order, and
    // offsets are checked against the file length.
    const BadPackage cases[] = {
        {"non-zero terminator byte 0", [](std::string& f) { f[At(f, 0)] = 1; }},
        {"non-zero terminator byte 3", [](std::string& f) { f[At(f, 3)] = 1; }},
        {"wrong magic byte", [](std::string& f) { f[At(f, 6)] = 0x22; }},
        {"big-endian magic", [](std::string& f) { SetField(f, package::kMagicField, 0x39AE215D, 4); }},
        {"program image only", [](std::string& f) { f = std::string(200, '\x90'); }},
        {"shorter than a trailer", [](std::string& f) { f = f.substr(f.size() - 20); }},
        {"empty file", [](std::string& f) { f.clear(); }},
        {"document offset past the end",
         [](std::string& f) { SetField(f, package::kDocumentOffsetField, f.size(), 4); }},
        {"folder-list offset far outside",
         [](std::string& f) { SetField(f, package::kFolderListOffsetField, 0xFFFFFFF0, 4); }},
        {"text without a zero byte before the end",
         [](std::string& f) {
             // Sets total size to all ones and points the folder list eight bytes before the end,
             // so its text runs to the end of the file without the zero byte it needs.
             SetField(f, package::kTotalSizeField, ~0ull, 8);
             SetField(f, package::kFolderListOffsetField, f.size() - 8, 4);
         }},
    };
    for (const BadPackage& c : cases) {
        ScratchFolder folder;
        const Read read = ReadFile(folder.Write("pkg", Package(c.damage)));
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_EQ(read.document, "") << c.what;
        EXPECT_EQ(read.folderList, "untouched") << c.what;
        // Every rejection clears the document, leaves the folder list as it was and writes one
        // "check failed" line.
        EXPECT_EQ(read.debug, "revise! check failed\n") << c.what;
    }
}

TEST(PackageReader, MissingFileReportsItsErrorCode)
{
    ScratchFolder folder;
    const Read read = ReadFile(folder.Path() + "none");
    EXPECT_FALSE(read.ok);
    // The number after "open failed" is the error code; 2 is the POSIX code for a file that does
    // not exist.
    EXPECT_EQ(read.debug, "revise! open failed 2\n");
}

TEST(PackageReader, FileInUseIsTriedOnceMoreAfterTheWait)
{
    ScratchFolder folder;
    const std::string path = folder.Write("pkg", Package());
    platform::ExclusiveFile other;
    int error = 0;
    ASSERT_TRUE(other.Open(path, error));
    // The holder lets go after 20 ms, well inside the 1000 ms wait, so the single retry finds the
    // file free.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        other.Close();
    });
    const Read read = ReadFile(path, std::chrono::milliseconds(1000));
    // Joined before the checks so the thread never outlives other, which it closes.
    release.join();
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.document, kDocument);
    // Only the first failed open is logged; the successful retry adds no line.
    EXPECT_EQ(read.debug, "revise! open failed1 with error 32\n");
}

TEST(PackageReader, FileStillInUseAfterTheWaitFails)
{
    ScratchFolder folder;
    const std::string path = folder.Write("pkg", Package());
    platform::ExclusiveFile other;
    int error = 0;
    ASSERT_TRUE(other.Open(path, error));
    // With a 10 ms wait and a holder that never closes, both the first attempt and the retry fail,
    // each writing its own line.
    const Read read = ReadFile(path, std::chrono::milliseconds(10));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.debug, "revise! open failed1 with error 32\nrevise! open failed 32\n");
}

} // namespace
