// What a power cut or a file system without unnamed files would show, seen
// from the calls the replacer makes: the linker hands fsync, renameat and
// openat to the wrappers below (-Wl,--wrap), which record them and call on.

#include "platform/FileReplacer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

extern "C" {
int __real_fsync(int fd);
int __real_renameat(int oldFolder, const char* oldName, int newFolder, const char* newName);
int __real_openat(int folder, const char* name, int flags, ...);
}

namespace {

// (call, inode of the file it concerns)
std::vector<std::pair<std::string, ino_t>> g_calls;
bool g_noUnnamedFiles = false;

} // namespace

extern "C" int __wrap_fsync(int fd)
{
    struct stat info {};
    fstat(fd, &info);
    g_calls.emplace_back("fsync", info.st_ino);
    return __real_fsync(fd);
}

extern "C" int __wrap_renameat(int oldFolder, const char* oldName, int newFolder, const char* newName)
{
    struct stat info {};
    fstatat(oldFolder, oldName, &info, AT_SYMLINK_NOFOLLOW);
    g_calls.emplace_back("rename", info.st_ino);
    return __real_renameat(oldFolder, oldName, newFolder, newName);
}

extern "C" int __wrap_openat(int folder, const char* name, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (g_noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_openat(folder, name, flags, mode);
}

namespace {

using namespace lingua::platform;

ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

// A power cut after the rename must find the new bytes, not an empty file:
// the new file is flushed to the disk before it takes the old one's name.
TEST(ReplacedFile, ReachesTheDiskBeforeItTakesTheName)
{
    for (const TemporaryFile temporary : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        for (const bool mapped : {false, true}) {
            SCOPED_TRACE(std::string(temporary == TemporaryFile::Named ? "named" : "unnamed") +
                         (mapped ? ", mapped" : ", written"));
            ScratchFolder folder;
            const std::string path = folder.Write("a.xml", "old");
            g_calls.clear();
            if (mapped) {
                FileReplacer replacer(temporary);
                ASSERT_TRUE(replacer.Begin(path, 3));
                std::copy_n("new", 3, replacer.Data());
                ASSERT_TRUE(replacer.Commit());
            } else {
                ASSERT_TRUE(ReplaceFileContents(path, "new", 0666, LinkPolicy::ReplaceLink, temporary));
            }
            ASSERT_EQ(folder.Read("a.xml"), "new");
            const std::pair<std::string, ino_t> renamed{"rename", InodeOf(path)};
            const auto rename = std::find(g_calls.begin(), g_calls.end(), renamed);
            ASSERT_NE(rename, g_calls.end());
            EXPECT_NE(std::find(g_calls.begin(), rename, std::make_pair(std::string("fsync"), renamed.second)), rename);
        }
    }
}

// Where the file system has no unnamed files, every save still works,
// through a named temporary that is gone afterwards.
TEST(ReplacedFile, AFileSystemWithoutUnnamedFilesGetsANamedTemporary)
{
    ScratchFolder folder;
    const std::string path = folder.Write("a.xml", "old");
    g_noUnnamedFiles = true;
    const FileResult written = ReplaceFileContents(path, "new");
    g_noUnnamedFiles = false;
    ASSERT_TRUE(written) << written.Reason();
    EXPECT_EQ(folder.Read("a.xml"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

} // namespace
