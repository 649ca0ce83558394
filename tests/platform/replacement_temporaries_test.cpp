// A replacement leaves nothing behind however it ends: the temporary file is
// invisible while written, gone with a killed writer, removed through the
// folder's handle when the folder is renamed, and stale ones of our making
// are swept while look-alikes stay.

#include "platform/FileReplacer.h"
#include "platform/ReplacementTemporaries.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace lingua::platform;

// Returns the bare names one level deep in a sorted set, so a whole listing can be compared
// against a set literal.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// True only if the folder's file system creates an O_TMPFILE file and /proc/self/fd exists; the
// unnamed-file tests skip otherwise.
bool FolderTakesUnnamedFiles(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return access("/proc/self/fd", F_OK) == 0;
}

void MakeOld(const std::string& path, int secondsAgo)
{
    struct timespec times[2];
    // Access and modification time both go to secondsAgo before now, in whole seconds. A negative
    // value dates the entry in the future, and AT_SYMLINK_NOFOLLOW dates a link rather than its
    // target.
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - secondsAgo;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(ReplacementTemporary, IsNotInTheFolderWhileBeingWritten)
{
    ScratchFolder folder;
    if (!FolderTakesUnnamedFiles(folder.Root()))
        GTEST_SKIP() << "the file system has no unnamed files";
    const std::string path = folder.Write("a.xml", "old");
    FileReplacer replacer;
    ASSERT_TRUE(replacer.Begin(path, 3));
    std::memcpy(replacer.Data(), "new", 3);
    // Between Begin and Commit the listing holds only the original name, so the new bytes live in
    // a file that has no name in the folder.
    EXPECT_EQ(NamesIn(folder.Root()), std::set<std::string>{"a.xml"});
    ASSERT_TRUE(replacer.Commit());
    EXPECT_EQ(NamesIn(folder.Root()), std::set<std::string>{"a.xml"});
    EXPECT_EQ(folder.Read("a.xml"), "new");
}

TEST(ReplacementTemporary, AWriterKilledMidWayLeavesNothing)
{
    ScratchFolder folder;
    if (!FolderTakesUnnamedFiles(folder.Root()))
        GTEST_SKIP() << "the file system has no unnamed files";
    const std::string path = folder.Write("a.xml", "old");
    // The writer runs in a child that fills a 1 MiB replacement and then dies of SIGKILL, so
    // nothing in it can clean up; the parent then finds only the old file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileReplacer replacer;
        if (replacer.Begin(path, 1 << 20))
            std::memset(replacer.Data(), 'n', 1 << 20);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(NamesIn(folder.Root()), std::set<std::string>{"a.xml"});
    EXPECT_EQ(folder.Read("a.xml"), "old");
}

// The save ends in the folder under its new name: committed there, or
// discarded without a copy left in it.
TEST(ReplacementTemporary, AFolderRenamedMidSaveKeepsNoCopy)
{
    for (const TemporaryFile temporary : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(std::string(temporary == TemporaryFile::Named ? "named" : "unnamed") +
                         (commit ? ", committed" : ", discarded"));
            ScratchFolder folder;
            const std::string path = folder.Write("lang/a.xml", "old");
            {
                // The replacer lives in this block, so in the discard runs, leaving the block
                // without Commit is what ends the save before the folders are listed.
                FileReplacer replacer(temporary);
                ASSERT_TRUE(replacer.Begin(path, 3));
                std::memcpy(replacer.Data(), "new", 3);
                // The folder is renamed after Begin; commit or discard must then act inside the
                // moved folder, which ends up holding only a.xml.
                fs::rename(folder.Path() + "lang", folder.Path() + "moved");
                if (commit) {
                    EXPECT_TRUE(replacer.Commit());
                }
            }
            EXPECT_EQ(NamesIn(folder.Root()), std::set<std::string>{"moved"});
            EXPECT_EQ(NamesIn(folder.Path() + "moved"), std::set<std::string>{"a.xml"});
            EXPECT_EQ(folder.Read("moved/a.xml"), commit ? "new" : "old");
        }
    }
}

TEST(ReplacementTemporary, NamedTemporariesAreRemovedOnFailureToo)
{
    ScratchFolder folder;
    fs::create_directories(folder.Path() + "dir/inside");
    // The target is a folder that has an entry, so the replacement cannot take its name; the call
    // reports is_a_directory and no temporary stays beside it.
    const FileResult result =
        ReplaceFileContents(folder.Path() + "dir", "x", 0666, LinkPolicy::ReplaceLink, TemporaryFile::Named);
    EXPECT_EQ(result.Error(), std::errc::is_a_directory);
    EXPECT_EQ(NamesIn(folder.Root()), std::set<std::string>{"dir"});
}

// A named temporary holds the new bytes of a file that may be private: it is
// readable by its owner only, whatever the umask.
TEST(ReplacementTemporary, ANamedOneIsPrivateWhileItIsWritten)
{
    ScratchFolder folder;
    const std::string path = folder.Write("settings.ini", "secret");
    chmod(path.c_str(), 0600);
    // With umask 0 a new file keeps every bit it asks for. Finding none for group or others
    // therefore shows that the replacer sets the temporary's mode itself. The old umask comes back
    // right after Begin.
    const mode_t old = umask(0);
    FileReplacer replacer(TemporaryFile::Named);
    ASSERT_TRUE(replacer.Begin(path, 6));
    umask(old);
    const std::set<std::string> names = NamesIn(folder.Root());
    // Exactly two entries exist while the save is open, the file and its named temporary, and
    // neither may have a bit for group or others.
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        struct stat info {};
        ASSERT_EQ(stat((folder.Path() + name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u) << name;
    }
    replacer.Discard();
}

TEST(ReplacementTemporaryName, IsRecognisedOnlyInItsOwnPattern)
{
    // The name is a dot, the file name, a dot, then the number as sixteen lowercase hex digits,
    // zero-padded.
    EXPECT_EQ(ReplacementTemporaryName("a.xml", 0xabcdef), ".a.xml.0000000000abcdef");
    EXPECT_EQ(ReplacedNameOf(ReplacementTemporaryName("a.xml", 0x0123456789abcdefULL)), "a.xml");
    // Each foreign name breaks the pattern in one way: upper-case digits, fifteen digits, no
    // leading dot, an added ending, an empty, "." or ".." file name, a dash for the dot, or a
    // non-hex digit.
    for (const char* foreign : {".a.xml.0123456789ABCDEF", ".a.xml.0123456789abcde", "a.xml.0123456789abcdef",
                                ".a.xml.0123456789abcdef.bak", "..0123456789abcdef", "...0123456789abcdef",
                                "....0123456789abcdef", ".a.xml-0123456789abcdef", ".a.xml.0123456789abcdeg"})
        EXPECT_EQ(ReplacedNameOf(foreign), "") << foreign;
}

// A process id no process has any more.
pid_t GoneProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The digits a writer with process id `pid` names its temporaries with.
std::string WriterDigits(pid_t pid)
{
    char digits[17];
    // The pid fills the first eight digits, zero-padded, and a fixed tail fills the last eight:
    // pid 0x1234 gives 000012340000beef.
    std::snprintf(digits, sizeof digits, "%08x0000beef", static_cast<unsigned>(pid));
    return digits;
}

// A lock a live writer holds on its temporary while the sweep looks.
int g_heldTemporary = -1;

TEST(StaleTemporaries, OnlyOursAreSweptAndLookAlikesStay)
{
    // Digits that name no process: only the age tells.
    const std::string hex = "0123456789abcdef";
    // gone and running differ only in the pid they carry, so the cases using them show the sweep
    // checking whether the writer still exists.
    const std::string gone = WriterDigits(GoneProcess());
    const std::string running = WriterDigits(getpid());
    struct Case {
        const char* what;
        std::string name;
        void (*make)(ScratchFolder&, const std::string& name);
        bool swept;
    };
    const auto oldFile = [](ScratchFolder& f, const std::string& name) {
        MakeOld(f.Write(name, std::string(4096, 'x')), 3600);
    };
    // The expected results amount to this: a matching name is swept only when it is a regular file
    // with a single link, owned by the user and not locked. It must also sit beside an existing
    // file of the name it stands for. Finally, it must either be dated an hour back or have been
    // left by a writer that is gone; a future date never makes it old.
    const Case cases[] = {
        {"a stale temporary beside its file", ".a.xml." + hex, oldFile, true},
        {"a stale temporary of an INI", ".LinguaDesk.ini." + hex, oldFile, true},
        {"a temporary still being written", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) { f.Write(name, "x"); }, false},
        {"a temporary changed in the future", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) { MakeOld(f.Write(name, "x"), -3600); }, false},
        {"no file of that name beside it", ".gone.xml." + hex, oldFile, false},
        {"upper-case digits", ".a.xml.0123456789ABCDEF", oldFile, false},
        {"another ending", ".a.xml." + hex + ".bak", oldFile, false},
        {"a folder", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) {
             fs::create_directories(f.Path() + name + "/inside");
             MakeOld(f.Path() + name, 3600);
         },
         false},
        {"a link", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) {
             fs::create_symlink(f.Path() + "a.xml", f.Path() + name);
             MakeOld(f.Path() + name, 3600);
         },
         false},
        {"a link to an old file of ours", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) {
             MakeOld(f.Write("old.txt", "x"), 3600);
             fs::create_symlink(f.Path() + "old.txt", f.Path() + name);
         },
         false},
        {"named after the folder above", "...." + hex, oldFile, false},
        {"a file with a second name", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) {
             MakeOld(f.Write("keep.txt", "x"), 3600);
             fs::create_hard_link(f.Path() + "keep.txt", f.Path() + name);
         },
         false},
        {"a fresh copy of a writer that is gone", ".a.xml." + gone,
         [](ScratchFolder& f, const std::string& name) { f.Write(name, std::string(4096, 'x')); }, true},
        {"a fresh copy of a writer that still runs", ".a.xml." + running,
         [](ScratchFolder& f, const std::string& name) { f.Write(name, "x"); }, false},
        {"an old copy of a writer that still runs", ".a.xml." + running, oldFile, true},
        {"an old copy its writer holds", ".a.xml." + gone,
         [](ScratchFolder& f, const std::string& name) {
             const std::string path = f.Write(name, "x");
             MakeOld(path, 3600);
             // The descriptor stays open with its exclusive lock through the sweep; the loop
             // closes it afterwards and resets g_heldTemporary to -1.
             g_heldTemporary = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
             EXPECT_EQ(flock(g_heldTemporary, LOCK_EX), 0);
         },
         false},
        {"a copy of a writer that is gone, with no file beside it", ".gone.xml." + gone,
         [](ScratchFolder& f, const std::string& name) { f.Write(name, "x"); }, false},
        {"another user's file", ".a.xml." + hex,
         [](ScratchFolder& f, const std::string& name) {
             const std::string path = f.Write(name, "x");
             if (geteuid() != 0) {
                 ::unlink(path.c_str()); // a plain user cannot make one; the case is empty
                 return;
             }
             EXPECT_EQ(chown(path.c_str(), 4321, 4321), 0);
             MakeOld(path, 3600);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.Write("a.xml", "<R/>");
        folder.Write("LinguaDesk.ini", "[a]");
        c.make(folder, c.name);
        // symlink_status counts a link by itself, whatever it points at; was is false for a case
        // that made nothing, and such a case must count no removal.
        const bool was = fs::exists(fs::symlink_status(folder.Path() + c.name));
        const std::size_t removed = SweepStaleTemporaries(folder.Root());
        const bool is = fs::exists(fs::symlink_status(folder.Path() + c.name));
        if (g_heldTemporary >= 0)
            ::close(std::exchange(g_heldTemporary, -1));
        // A swept case removes exactly one entry, and a.xml beside it must survive every sweep.
        EXPECT_EQ(removed, was && c.swept ? 1u : 0u);
        EXPECT_EQ(is, was && !c.swept);
        EXPECT_EQ(folder.Read("a.xml"), "<R/>");
    }
}

// A folder that does not exist is swept with a count of zero.
TEST(StaleTemporaries, AMissingFolderSweepsNothing)
{
    ScratchFolder folder;
    EXPECT_EQ(SweepStaleTemporaries(folder.Path() + "missing"), 0u);
}

} // namespace
