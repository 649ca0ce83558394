/*
 * Tests the folder walk: WalkFolder and FolderWalker report regular files below a folder depth
 * first in byte order, leaving out dot entries, pipes and dangling links, and report a file once
 * even when links, hard links or a second file system lead to it again. Problems such as a folder
 * past the depth cap or a refused link go to separate callbacks, and OpenFolder shares the link
 * trust rules with the walk. Tests that need root or mounts skip themselves.
 */
#include "platform/FolderWalk.h"

#include "tests/support/ScratchFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace lingua::platform;
namespace fs = std::filesystem;

// Cuts exactly folder.size() bytes from each reported path, so the folder passed must end in a
// separator for the results to read as relative paths.
std::vector<std::string> Walked(const std::string& folder)
{
    std::vector<std::string> files;
    WalkFolder(folder, [&](const std::string& path) { files.push_back(path.substr(folder.size())); });
    return files;
}

TEST(FolderWalk, DepthFirstInByteOrderWithoutDotEntries)
{
    ScratchFolder folder;
    for (const char* name : {"b.xml", "B.xml", "a/z.xml", "a/sub/y.xml", "a0.xml", ".hidden.xml", ".cache/c.xml"})
        folder.Write(name, "<R/>");
    // Byte order puts "B" (0x42) before "a" (0x61), and "a/" before "a0" because '/' is 0x2F and
    // '0' is 0x30; depth first means a's whole subtree sits where "a" sorts.
    EXPECT_EQ(Walked(folder.Path()), (std::vector<std::string>{"B.xml", "a/sub/y.xml", "a/z.xml", "a0.xml", "b.xml"}));
    // Without the trailing separator the paths still get one.
    std::vector<std::string> paths;
    WalkFolder(folder.Path() + "a", [&](const std::string& path) { paths.push_back(path); });
    EXPECT_EQ(paths, (std::vector<std::string>{folder.Path() + "a/sub/y.xml", folder.Path() + "a/z.xml"}));
}

TEST(FolderWalk, LinksLeadToFilesAndFoldersButNeverInCircles)
{
    ScratchFolder folder;
    folder.Write("real/x.xml", "<R/>");
    fs::create_directory_symlink(folder.Path() + "real", folder.Path() + "real/loop");
    fs::create_directory_symlink(folder.Path(), folder.Path() + "real/top");
    // In byte order "link.xml" comes before "real", so x.xml is first reached through the link and
    // real/x.xml is then the same file; loop and top lead back to folders already walked, and
    // dangling.xml has no target.
    fs::create_symlink(folder.Path() + "real/x.xml", folder.Path() + "link.xml");
    fs::create_symlink(folder.Path() + "gone.xml", folder.Path() + "dangling.xml");
    // The file behind the link is the same file: it is reported once.
    EXPECT_EQ(Walked(folder.Path()), (std::vector<std::string>{"link.xml"}));
}

TEST(FolderWalk, PipesAreNoFiles)
{
    // Opening a pipe to read it would wait for a writer for ever.
    ScratchFolder folder;
    folder.Write("a.xml", "<R/>");
    // The link to the pipe is left out too, so the walk judges a link by what it points to.
    ASSERT_EQ(mkfifo((folder.Path() + "pipe.xml").c_str(), 0600), 0);
    fs::create_symlink(folder.Path() + "pipe.xml", folder.Path() + "to-pipe.xml");
    EXPECT_EQ(Walked(folder.Path()), (std::vector<std::string>{"a.xml"}));

    std::vector<FolderEntry> entries;
    // The indices assume the entries come sorted: a.xml, pipe.xml, to-pipe.xml; neither the pipe
    // nor the link to it counts as a file or a folder.
    ASSERT_TRUE(ListFolder(folder.Path(), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].isFile);
    EXPECT_FALSE(entries[1].isFile || entries[1].isFolder);
    EXPECT_FALSE(entries[2].isFile || entries[2].isFolder);
}

// The depth cap ends a walk that the limit on open files would not, and names
// the folder it did not enter.
TEST(FolderWalk, FoldersBelowTheDepthCapAreNamedNotEntered)
{
    ScratchFolder folder;
    folder.Write("a/one.xml", "<R/>");
    folder.Write("a/b/two.xml", "<R/>");
    folder.Write("a/b/c/three.xml", "<R/>");
    std::vector<std::string> files;
    std::vector<std::pair<std::string, int>> problems;
    // With a cap of 2, the walked folder, a and a/b are entered; a/b/c would be one level deeper,
    // so it is named with ENAMETOOLONG and a trailing separator instead.
    FolderWalker(LinkTrust::Any, 2)
        .Walk(
            folder.Path(), [&](const std::string& path) { files.push_back(path.substr(folder.Path().size())); },
            [&](const std::string& path, int error) {
                problems.emplace_back(path.substr(folder.Path().size()), error);
            });
    EXPECT_EQ(files, (std::vector<std::string>{"a/b/two.xml", "a/one.xml"}));
    EXPECT_EQ(problems, (std::vector<std::pair<std::string, int>>{{"a/b/c/", ENAMETOOLONG}}));
}

// Inode numbers repeat across file systems: a file is known by its device
// and inode together, or a file on a second disk goes unrevised. Two fresh
// tmpfs mounts give their first files the same inode number.
TEST(FolderWalk, FilesOnTwoFileSystemsWithOneInodeNumberAreBothFound)
{
    ScratchFolder folder;
    std::vector<std::string> mounted;
    for (const char* disk : {"one", "two"}) {
        fs::create_directories(folder.Path() + disk);
        // Mounting tmpfs needs privilege; a failed mount only leaves the folder plain, and the
        // test skips below.
        if (mount("lingua-test", (folder.Path() + disk).c_str(), "tmpfs", 0, "size=64k") == 0)
            mounted.push_back(folder.Path() + disk);
    }
    // Declared after folder, so it is destroyed first: the mounts go before the scratch folder is
    // removed, also when GTEST_SKIP or a failed assertion leaves the test early.
    struct Unmount {
        std::vector<std::string>& folders;
        ~Unmount()
        {
            for (const std::string& path : folders)
                umount(path.c_str());
        }
    } unmount{mounted};
    if (mounted.size() < 2)
        GTEST_SKIP() << "no file systems can be mounted here";
    folder.Write("one/a.xml", "<R/>");
    folder.Write("two/b.xml", "<R/>");
    struct stat a {};
    struct stat b {};
    stat((folder.Path() + "one/a.xml").c_str(), &a);
    stat((folder.Path() + "two/b.xml").c_str(), &b);
    // Only equal inode numbers test anything; with different ones, a walk keyed on the inode alone
    // would pass as well.
    if (a.st_ino != b.st_ino)
        GTEST_SKIP() << "the two files got different inode numbers";
    EXPECT_EQ(Walked(folder.Path()), (std::vector<std::string>{"one/a.xml", "two/b.xml"}));
    // Reached through links, too.
    fs::create_directories(folder.Path() + "links");
    fs::create_symlink(folder.Path() + "one/a.xml", folder.Path() + "links/a.xml");
    fs::create_symlink(folder.Path() + "two/b.xml", folder.Path() + "links/b.xml");
    // The trailing separator keeps Walked's prefix cut right; both links lead to files with one
    // inode number on different devices.
    EXPECT_EQ(Walked(folder.Path() + "links/"), (std::vector<std::string>{"a.xml", "b.xml"}));
}

// A walk that trusts only root's and its user's links passes over another
// user's, to a folder or a file, and says so; the same lookup of a folder
// behind such a link names the link.
TEST(FolderWalk, AnotherUsersLinksAreNamedNotFollowed)
{
    // lchown to a user other than the caller needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a link another user owns";
    ScratchFolder folder;
    folder.Write("outside/a.xml", "<R/>");
    folder.Write("inst/own.xml", "<R/>");
    fs::create_directory_symlink(folder.Path() + "outside", folder.Path() + "inst/theirs");
    fs::create_symlink(folder.Path() + "outside/a.xml", folder.Path() + "inst/theirs.xml");
    folder.Write("outside/b.xml", "<R/>");
    fs::create_symlink(folder.Path() + "outside/b.xml", folder.Path() + "inst/ours.xml");
    // Gives the folder link and the file link to another user, while ours.xml stays the caller's.
    for (const char* link : {"inst/theirs", "inst/theirs.xml"})
        ASSERT_EQ(lchown((folder.Path() + link).c_str(), 4321, 4321), 0);
    // Under Any, theirs/a.xml and theirs.xml reach the same outside/a.xml; "theirs" sorts before
    // "theirs.xml", so only inst/theirs/a.xml is reported.
    for (const LinkTrust trust : {LinkTrust::Any, LinkTrust::OwnerOrRoot}) {
        const bool strict = trust == LinkTrust::OwnerOrRoot;
        std::vector<std::string> files;
        std::vector<std::pair<std::string, bool>> passedOver;
        WalkCalls calls;
        calls.onFile = [&](const FoundFile& file) { files.push_back(file.path.substr(folder.Path().size())); };
        calls.onLinkPassedOver = [&](const std::string& link, bool toFolder, LinkRefusal) {
            passedOver.emplace_back(link.substr(folder.Path().size()), toFolder);
        };
        ResolveProblem problem;
        const int top = OpenFolder(AT_FDCWD, folder.Path() + "inst", trust, problem);
        ASSERT_GE(top, 0);
        FolderWalker(trust).Walk(std::make_shared<const FolderHandle>(top), folder.Path() + "inst", calls);
        const std::vector<std::string> expectedFiles =
            strict ? std::vector<std::string>{"inst/ours.xml", "inst/own.xml"}
                   : std::vector<std::string>{"inst/ours.xml", "inst/own.xml", "inst/theirs/a.xml"};
        EXPECT_EQ(files, expectedFiles);
        using Links = std::vector<std::pair<std::string, bool>>;
        EXPECT_EQ(passedOver, (strict ? Links{{"inst/theirs", true}, {"inst/theirs.xml", false}} : Links{}));
        // Resolving a path through the other user's link fails under OwnerOrRoot, and the link it
        // stopped at is recorded in problem.passedOverLink.
        const int behind = OpenFolder(AT_FDCWD, folder.Path() + "inst/theirs/", trust, problem);
        EXPECT_EQ(behind >= 0, !strict);
        EXPECT_EQ(problem.passedOverLink, strict ? folder.Path() + "inst/theirs" : "");
        if (behind >= 0)
            ::close(behind);
    }
}

TEST(FolderWalk, MissingFolderIsReported)
{
    ScratchFolder folder;
    bool called = false;
    // A missing start folder makes the walk return false before any callback runs.
    EXPECT_FALSE(WalkFolder(folder.Path() + "none", [&](const std::string&) { called = true; }));
    EXPECT_FALSE(called);
}

} // namespace
