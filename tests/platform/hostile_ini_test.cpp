// Settings paths that name something other than a small regular file: a
// mistyped Ini= in the folder list, a pipe left where LinguaDesk.ini was.
// Every reader treats them as missing files, at once.

#include "common/FileReading.h"
#include "platform/ProfileString.h"
#include "platform/ProfileWriter.h"
#include "platform/Registry.h"
#include "platform/WholeFile.h"

#include "tests/support/LateFifoWriter.h"
#include "tests/support/ScratchFolder.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

using namespace lingua;
using namespace lingua::platform;

// What every reader would find in a readable file.
const std::string kSettings = "[CONFIG]\nLANG=DE\n";
const std::string kRegistry =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\LinguaSuite\\AppInstallPath]\n"
    "\"Quill\"=\"/opt/quill/\"\n";

struct Reader {
    const char* name;
    std::string contents;                        // what a late pipe writer offers
    std::function<bool(const std::string&)> got; // true when the reader took something from the path
};

const std::vector<Reader>& Readers()
{
    static const std::vector<Reader> readers = {
        {"ReadProfileString", kSettings,
         [](const std::string& path) { return ReadProfileString(path, "CONFIG", "LANG", "", 127) == "DE"; }},
        {"ProfileFile", kSettings,
         [](const std::string& path) { return ProfileFile(path).Read("CONFIG", "LANG", "", 127) == "DE"; }},
        {"RegFileRegistry", kRegistry, [](const std::string& path) { return RegFileRegistry().LoadFile(path); }},
        {"ReadWholeFile", kSettings,
         [](const std::string& path) {
             std::string bytes;
             return ReadWholeFile(path, bytes);
         }},
    };
    return readers;
}

// A hostile path made fresh for one reader.
struct HostilePath {
    const char* name;
    std::function<std::string(const ScratchFolder&, const Reader&, std::unique_ptr<LateFifoWriter>&)> make;
};

const HostilePath kHostilePaths[] = {
    {"a pipe whose writer comes late",
     [](const ScratchFolder& folder, const Reader& reader, std::unique_ptr<LateFifoWriter>& writer) {
         writer = std::make_unique<LateFifoWriter>(folder.Path() + "pipe.ini", reader.contents);
         return writer->Path();
     }},
    {"an endless device",
     [](const ScratchFolder&, const Reader&, std::unique_ptr<LateFifoWriter>&) { return std::string("/dev/zero"); }},
    {"a folder",
     [](const ScratchFolder& folder, const Reader&, std::unique_ptr<LateFifoWriter>&) { return folder.Root(); }},
    {"a file far larger than any settings file",
     [](const ScratchFolder& folder, const Reader& reader, std::unique_ptr<LateFifoWriter>&) {
         const std::string path = folder.Write("huge.ini", reader.contents);
         // Sparse: the size costs no disk space.
         [[maybe_unused]] const int sized = truncate(path.c_str(), static_cast<off_t>(kMaxWholeFileBytes + 1));
         return path;
     }},
};

TEST(HostileInis, ReadAsMissingFiles)
{
    for (const HostilePath& hostile : kHostilePaths) {
        for (const Reader& reader : Readers()) {
            ScratchFolder folder;
            std::unique_ptr<LateFifoWriter> writer;
            const std::string path = hostile.make(folder, reader, writer);
            EXPECT_FALSE(reader.got(path)) << reader.name << " on " << hostile.name;
        }
    }
}

// The same readers take the same contents from a regular file.
TEST(HostileInis, RegularFilesStillRead)
{
    for (const Reader& reader : Readers()) {
        ScratchFolder folder;
        EXPECT_TRUE(reader.got(folder.Write("plain.ini", reader.contents))) << reader.name;
    }
}

TEST(HostileInis, WriterRefusesAPipeInsteadOfWaiting)
{
    ScratchFolder folder;
    LateFifoWriter pipe(folder.Path() + "LinguaDesk.ini", kSettings);
    ASSERT_TRUE(pipe.Made());
    EXPECT_FALSE(WriteProfileString(pipe.Path(), "CONFIG", "LANG", "FR"));
    struct stat info {};
    ASSERT_EQ(lstat(pipe.Path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A line longer than any setting could be is passed over; the lines around
// it still count.
TEST(HostileInis, OverlongLinesArePassedOver)
{
    ScratchFolder folder;
    const std::string path =
        folder.Write("long.ini", "[S]\nLong=" + std::string(ProfileFile::kMaxLineBytes, 'x') + "\nAfter=yes\n");
    const ProfileFile ini(path);
    EXPECT_EQ(ini.Read("S", "Long", "none", 255), "none");
    EXPECT_EQ(ini.Read("S", "After", "", 255), "yes");
}

} // namespace
