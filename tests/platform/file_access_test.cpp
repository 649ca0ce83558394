/*
 * Tests the platform file layer: exclusive opening with read-only mapping, the read-only
 * attribute, whole-file replacement through ReplaceFileContents and FileReplacer, whole-file
 * writing, the open-file limit and the FileResult error type. Each test works in a fresh
 * ScratchFolder, whose Path() already ends with a separator since names are appended to it
 * directly. Failures are provoked with real system conditions, such as a lowered file size limit,
 * /dev/full, missing folders or a folder in the way, and are checked through FileResult's
 * std::errc and message. Replacement tests count folder entries to show that no temporary file is
 * left behind.
 */
#include "platform/ExclusiveFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacer.h"
#include "platform/OpenFileLimit.h"
#include "platform/WholeFile.h"

#include "tests/support/ScratchFolder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace lingua::platform;
namespace fs = std::filesystem;

// Keeps the permission, setuid, setgid and sticky bits and drops the file type; if stat fails, the
// zeroed struct yields 0.
unsigned int ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Counts only direct entries, without recursing; tests compare counts before and after a
// replacement to catch a leftover temporary file.
std::size_t EntriesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Makes every file write beyond `bytes` fail, even for root.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise it
    // back. SIGXFSZ is ignored because, by default, exceeding the limit ends the process; while it
    // is ignored, the write fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// While first holds the file, a second opener fails with kErrorFileInUse rather than an errno
// value; after Close, the same object opens it.
TEST(ExclusiveFile, SecondOpenerIsToldTheFileIsInUse)
{
    ScratchFolder folder;
    const std::string path = folder.Write("pkg", "0123456789");
    ExclusiveFile first;
    int error = -1;
    ASSERT_TRUE(first.Open(path, error));
    ExclusiveFile second;
    EXPECT_FALSE(second.Open(path, error));
    EXPECT_EQ(error, kErrorFileInUse);
    first.Close();
    EXPECT_TRUE(second.Open(path, error));
}

TEST(ExclusiveFile, MissingFileReportsTheSystemError)
{
    ScratchFolder folder;
    ExclusiveFile file;
    // error starts at 0, so the check sees it overwritten with ENOENT.
    int error = 0;
    EXPECT_FALSE(file.Open(folder.Path() + "none", error));
    EXPECT_EQ(error, ENOENT);
}

TEST(ExclusiveFile, ReadsAtOffsetsAndMapsTheWholeFile)
{
    ScratchFolder folder;
    // The NUL at offset 4 shows that reads and the mapping are binary and are not cut at a zero
    // byte.
    const std::string path = folder.Write("pkg", std::string("head\0tail", 9));
    ExclusiveFile file;
    int error = 0;
    ASSERT_TRUE(file.Open(path, error));
    std::uint64_t size = 0;
    ASSERT_TRUE(file.Size(size));
    EXPECT_EQ(size, 9u);
    char tail[4];
    // Offset 5 plus 4 bytes ends exactly at size 9, the last read that fits.
    ASSERT_TRUE(file.ReadAt(5, tail, 4));
    EXPECT_EQ(std::string(tail, 4), "tail");
    // 6 + 4 = 10 exceeds the 9 bytes, so a short read is a failure, not a partial result.
    EXPECT_FALSE(file.ReadAt(6, tail, 4)); // past the end
    ReadOnlyMapping view;
    ASSERT_TRUE(view.Map(file));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.Data()), view.Size()), std::string("head\0tail", 9));
}

TEST(FileAttributes, ReadOnlyIsTheOwnerWriteBit)
{
    ScratchFolder folder;
    const std::string path = folder.Write("a.xml", "x");
    chmod(path.c_str(), 0640);
    FileAttributes attributes;
    ASSERT_TRUE(ReadFileAttributes(path, attributes));
    EXPECT_FALSE(attributes.readOnly);
    attributes.readOnly = true;
    // Setting readOnly clears only the owner write bit (0640 to 0440); clearing readOnly sets it
    // again (back to 0640), and the group and other bits are left alone.
    ASSERT_TRUE(WriteFileAttributes(path, attributes));
    EXPECT_EQ(ModeOf(path), 0440u);
    EXPECT_FALSE(IsWritableFile(path)); // even for root
    attributes.readOnly = false;
    ASSERT_TRUE(WriteFileAttributes(path, attributes));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_TRUE(IsWritableFile(path));
    // A file that does not exist yet, in a writable folder, counts as writable because it could be
    // created.
    EXPECT_TRUE(IsWritableFile(folder.Path() + "new.xml"));
}

TEST(FileReplacer, ReplacesContentKeepingPermissions)
{
    ScratchFolder folder;
    // The old content is longer than "new", so any leftover bytes would show the file was not
    // replaced whole.
    const std::string path = folder.Write("a.xml", "old old old old");
    chmod(path.c_str(), 0604);
    ASSERT_TRUE(ReplaceFileContents(path, "new"));
    EXPECT_EQ(folder.Read("a.xml"), "new");
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u); // no temporary file left
    // Empty content is a valid replacement and leaves a zero-byte file.
    ASSERT_TRUE(ReplaceFileContents(path, ""));
    EXPECT_EQ(folder.Read("a.xml"), "");
}

TEST(FileReplacer, ALinkIsReplacedOrWrittenThroughAsAsked)
{
    // ReplaceLink turns the link into a regular file and leaves the target at "old"; ReplaceTarget
    // keeps the link and writes "new" into the target.
    for (const LinkPolicy links : {LinkPolicy::ReplaceLink, LinkPolicy::ReplaceTarget}) {
        const bool through = links == LinkPolicy::ReplaceTarget;
        ScratchFolder folder;
        const std::string target = folder.Write("shared/a.xml", "old");
        chmod(target.c_str(), 0604);
        const std::string link = folder.Path() + "a.xml";
        fs::create_symlink(target, link);
        ASSERT_TRUE(ReplaceFileContents(link, "new", 0666, links));
        EXPECT_EQ(fs::is_symlink(link), through);
        EXPECT_EQ(folder.Read("a.xml"), "new");
        EXPECT_EQ(folder.Read("shared/a.xml"), through ? "new" : "old");
        EXPECT_EQ(ModeOf(target), 0604u);
        // The file that takes the link's place has the mode of the file the link led to.
        EXPECT_EQ(ModeOf(link), 0604u);
        // The top folder holds only shared and a.xml, and shared holds only a.xml, so neither
        // folder keeps a temporary file.
        EXPECT_EQ(EntriesIn(folder.Path()), 2u);
        EXPECT_EQ(EntriesIn(folder.Path() + "shared"), 1u);
    }
}

TEST(FileReplacer, NewFileGetsTheRequestedModeLessTheUmask)
{
    ScratchFolder folder;
    // umask 022 strips group and other write from the requested 0777, giving 0755; the old mask is
    // restored at once because the umask belongs to the whole process.
    const mode_t old = umask(022);
    const FileResult written = ReplaceFileContents(folder.Path() + "pkg", "MZ", 0777);
    umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(folder.Path() + "pkg"), 0755u);
}

TEST(FileReplacer, FailedWriteKeepsTheOldBytesAndTellsWhy)
{
    struct Case {
        const char* name;
        std::string (*prepare)(ScratchFolder&); // the path to write
        std::size_t size;
        std::errc expected;
    };
    // Against the 16-byte limit, the 4096-byte write fails with EFBIG; the other cases write one
    // byte, so they fail for their own reason first.
    const Case cases[] = {
        {"file size limit", [](ScratchFolder& f) { return f.Write("a.xml", "old"); }, 4096, std::errc::file_too_large},
        {"missing folder", [](ScratchFolder& f) { return f.Path() + "no/such/file"; }, 1,
         std::errc::no_such_file_or_directory},
        {"a folder in the way",
         [](ScratchFolder& f) {
             fs::create_directories(f.Path() + "dir/inside");
             return f.Path() + "dir";
         },
         1, std::errc::is_a_directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        // The path is prepared before the entries are counted, so a prepared file or folder is
        // already part of the count.
        const std::string path = c.prepare(folder);
        const std::size_t before = EntriesIn(folder.Path());
        FileResult result;
        {
            // The limit is scoped to the replacement alone, so the reads and cleanup that follow
            // are not cut short.
            FileSizeLimit limit(16);
            result = ReplaceFileContents(path, std::string(c.size, 'n'));
        }
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Error(), c.expected) << result.Reason();
        // Reason() is the standard message of the error code and can be shown to a user as is.
        EXPECT_EQ(result.Reason(), std::make_error_code(c.expected).message());
        EXPECT_EQ(EntriesIn(folder.Path()), before); // no temporary file left
        // Only the file size case leaves a regular file at path; in the other cases the path is a
        // folder or does not exist.
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(folder.Read("a.xml"), "old");
        }
    }
}

// The blocks are reserved before the file is mapped: a full disk (here a
// file size limit) is a failed call, not SIGBUS while the view is filled.
TEST(FileReplacer, AMappedFileThatCannotGrowFailsBeforeItIsMapped)
{
    ScratchFolder folder;
    const std::string path = folder.Write("a.xml", "old");
    FileReplacer replacer;
    FileResult begun;
    {
        FileSizeLimit limit(16);
        // 1 << 20 bytes (1 MiB) is far beyond the 16-byte limit, so reserving fails and no view is
        // mapped, which leaves Data() null.
        begun = replacer.Begin(path, 1 << 20);
    }
    EXPECT_EQ(begun.Error(), std::errc::file_too_large);
    EXPECT_EQ(replacer.Data(), nullptr);
    EXPECT_EQ(folder.Read("a.xml"), "old");
}

TEST(OpenFileLimit, IsRaisedToTheHardLimit)
{
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    // Lowering the soft limit to 64 only shows a raise when the hard limit is well above it.
    if (old.rlim_max < 128)
        GTEST_SKIP() << "the hard limit is too low to lower the soft one";
    rlimit low = old;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    RaiseOpenFileLimit();
    rlimit raised{};
    getrlimit(RLIMIT_NOFILE, &raised);
    // The old limits are restored before the expectation, so a failure does not leave the process
    // at 64 open files.
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(raised.rlim_cur, old.rlim_max);
}

TEST(FileReplacer, ReplacedFileKeepsItsOwnerAndGroupWhenRunAsRoot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    ScratchFolder folder;
    const std::string path = folder.Write("a.xml", "old");
    // Owner and group differ from root's 0, so a replacement that ended up owned by the caller
    // would show.
    ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(ReplaceFileContents(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(folder.Read("a.xml"), "new");
}

TEST(WholeFile, WriteCountsOnlyAFileThatReachedTheDisk)
{
    ScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.Path() + "a.txt", "abc"));
    EXPECT_EQ(folder.Read("a.txt"), "abc");
    // The bytes fit the stream's buffer; the full disk shows only on flush.
    const FileResult full = WriteWholeFile("/dev/full", "abc");
    ASSERT_FALSE(full);
    EXPECT_EQ(full.Error(), std::errc::no_space_on_device);
    const FileResult missing = WriteWholeFile(folder.Path() + "no/a.txt", "abc");
    // A missing parent folder is reported as ENOENT.
    EXPECT_EQ(missing.Error(), std::errc::no_such_file_or_directory);
}

TEST(FileResult, AFailureIsNeverSuccessAndSaysWhy)
{
    // A default FileResult is success with an empty reason.
    EXPECT_TRUE(FileResult());
    EXPECT_EQ(FileResult().Reason(), "");
    // Failed(0) still converts to false, so a failure is never mistaken for success.
    EXPECT_FALSE(FileResult::Failed(0)); // no errno still reads as a failure
    EXPECT_EQ(FileResult::Failed(EACCES).Reason(), "Permission denied");
}

TEST(FileReplacer, DiscardLeavesTheDestinationUntouched)
{
    ScratchFolder folder;
    const std::string path = folder.Write("pkg", "old");
    {
        FileReplacer replacer;
        // Begin sizes the destination to 3 bytes and exposes a writable Data() view of that size.
        ASSERT_TRUE(replacer.Begin(path, 3));
        std::memcpy(replacer.Data(), "new", 3);
    } // never committed
    // Destroying the replacer without committing keeps the old bytes and removes its temporary
    // file, which leaves one entry.
    EXPECT_EQ(folder.Read("pkg"), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

} // namespace
