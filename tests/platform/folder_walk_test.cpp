#include "platform/FolderWalk.h"

#include "tests/support/ScratchFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace lingua::platform;
namespace fs = std::filesystem;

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
    ASSERT_EQ(mkfifo((folder.Path() + "pipe.xml").c_str(), 0600), 0);
    fs::create_symlink(folder.Path() + "pipe.xml", folder.Path() + "to-pipe.xml");
    EXPECT_EQ(Walked(folder.Path()), (std::vector<std::string>{"a.xml"}));

    std::vector<FolderEntry> entries;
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
    FolderWalker(LinkTrust::Any, 2)
        .Walk(
            folder.Path(), [&](const std::string& path) { files.push_back(path.substr(folder.Path().size())); },
            [&](const std::string& path, int error) {
                problems.emplace_back(path.substr(folder.Path().size()), error);
            });
    EXPECT_EQ(files, (std::vector<std::string>{"a/b/two.xml", "a/one.xml"}));
    EXPECT_EQ(problems, (std::vector<std::pair<std::string, int>>{{"a/b/c/", ENAMETOOLONG}}));
}

TEST(FolderWalk, MissingFolderIsReported)
{
    ScratchFolder folder;
    bool called = false;
    EXPECT_FALSE(WalkFolder(folder.Path() + "none", [&](const std::string&) { called = true; }));
    EXPECT_FALSE(called);
}

} // namespace
