// Folder trees no installer makes but a user or a tool can: links that fan
// out, folders deeper than a path can name, folders that cannot be listed.
// Every walk ends soon, visits each folder once and says what it missed.

#include "platform/FolderWalk.h"

#include "tests/support/ScratchFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace lingua::platform;
namespace fs = std::filesystem;

struct WalkResult {
    std::vector<std::string> files; // relative to the walked folder
    std::vector<std::pair<std::string, int>> problems;
};

WalkResult WalkOnce(const std::string& folder)
{
    WalkResult result;
    WalkFolder(
        folder, [&](const std::string& path) { result.files.push_back(path.substr(folder.size())); },
        [&](const std::string& path, int error) { result.problems.emplace_back(path.substr(folder.size()), error); });
    return result;
}

// Removes what `name` in the open folder holds, relative to handles, so that
// paths too long for the system can go too.
void RemoveBelow(int folderHandle, const char* name)
{
    const int handle = openat(folderHandle, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle >= 0) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd/" + std::to_string(handle)))
            names.push_back(entry.path().filename());
        for (const std::string& child : names)
            RemoveBelow(handle, child.c_str());
        close(handle);
        unlinkat(folderHandle, name, AT_REMOVEDIR);
    } else {
        unlinkat(folderHandle, name, 0);
    }
}

// Twenty folders, each with two links to the next: half a million ways down.
TEST(HostileTrees, LinkFanOutVisitsEveryFolderOnce)
{
    ScratchFolder folder;
    const int levels = 20;
    for (int i = 0; i < levels; ++i)
        folder.Write("d" + std::to_string(i) + "/x.xml", "<R/>");
    for (int i = 0; i + 1 < levels; ++i) {
        const std::string next = folder.Path() + "d" + std::to_string(i + 1);
        fs::create_directory_symlink(next, folder.Path() + "d" + std::to_string(i) + "/a");
        fs::create_directory_symlink(next, folder.Path() + "d" + std::to_string(i) + "/b");
    }
    const WalkResult walked = WalkOnce(folder.Path() + "d0");
    EXPECT_EQ(walked.files.size(), static_cast<size_t>(levels));
    EXPECT_TRUE(walked.problems.empty());
}

TEST(HostileTrees, FolderDeeperThanAPathCanNameIsWalked)
{
    ScratchFolder folder;
    const std::string name(200, 'n');
    const int levels = 30; // about 6,000 characters of path
    int handle = open(folder.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    for (int i = 0; i < levels; ++i) {
        ASSERT_EQ(mkdirat(handle, name.c_str(), 0700), 0);
        const int next = openat(handle, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(handle);
        handle = next;
        ASSERT_GE(handle, 0);
    }
    const int file = openat(handle, "deep.xml", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    close(file);
    close(handle);

    const WalkResult walked = WalkOnce(folder.Path());
    ASSERT_EQ(walked.files.size(), 1u);
    EXPECT_GT(walked.files[0].size(), 6000u);
    EXPECT_EQ(walked.files[0].substr(walked.files[0].size() - 9), "/deep.xml");

    const int top = open(folder.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    RemoveBelow(top, name.c_str());
    close(top);
}

TEST(HostileTrees, FoldersThatCannotBeListedAreNamed)
{
    ScratchFolder folder;
    folder.Write("open/a.xml", "<R/>");
    folder.Write("file.xml", "<R/>");
    const WalkResult missing = WalkOnce(folder.Path() + "none");
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].second, ENOENT);
    const WalkResult notAFolder = WalkOnce(folder.Path() + "file.xml");
    ASSERT_EQ(notAFolder.problems.size(), 1u);
    EXPECT_EQ(notAFolder.problems[0].second, ENOTDIR);
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    folder.Write("closed/b.xml", "<R/>");
    ASSERT_EQ(chmod((folder.Path() + "closed").c_str(), 0), 0);
    const WalkResult walked = WalkOnce(folder.Path());
    chmod((folder.Path() + "closed").c_str(), 0700);
    EXPECT_EQ(walked.files, (std::vector<std::string>{"file.xml", "open/a.xml"}));
    EXPECT_EQ(walked.problems, (std::vector<std::pair<std::string, int>>{{"closed/", EACCES}}));
}

// Hard links and file links lead to one file; a walker reports it once, in
// this walk and in every later walk of the same walker.
TEST(HostileTrees, EachFileOncePerWalker)
{
    ScratchFolder folder;
    folder.Write("a/x.xml", "<R/>");
    fs::create_hard_link(folder.Path() + "a/x.xml", folder.Path() + "a/hard.xml");
    fs::create_symlink(folder.Path() + "a/x.xml", folder.Path() + "b.xml");
    FolderWalker walker;
    std::vector<std::string> first;
    std::vector<std::string> second;
    walker.Walk(folder.Path(), [&](const std::string& path) { first.push_back(path.substr(folder.Path().size())); });
    walker.Walk(folder.Path() + "a", [&](const std::string& path) { second.push_back(path); });
    EXPECT_EQ(first, (std::vector<std::string>{"a/hard.xml"}));
    EXPECT_TRUE(second.empty());
}

// A link moves with the folder it lies in: another user who can write that
// folder, or one above it below the walked folder, can make a trusted
// relative link lead elsewhere. Such links are passed over, with that
// reason, by a walk that trusts only some links; a walk that trusts every
// link follows them all.
TEST(HostileTrees, LinksAreTrustedOnlyInFoldersNoOtherUserCanWrite)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, mode_t>> folders; // below the walked folder, made in this order
        const char* link;                                    // in the last folder, to ../outside-like targets
        bool toFile;
        bool followed;
        bool otherOwner = false; // the last folder belongs to another user (root only)
    };
    const Case cases[] = {
        {"everyone may write its folder", {{"plugins", 0777}}, "plugins/data", false, false},
        {"a folder above it, not its own",
         {{"plugins", 0777}, {"plugins/sub", 0755}},
         "plugins/sub/data",
         false,
         false},
        {"its group may write", {{"plugins", 0775}}, "plugins/data", false, false},
        {"a sticky folder everyone may write", {{"plugins", 01777}}, "plugins/data", false, false},
        {"a link to a file", {{"plugins", 0777}}, "plugins/de.xml", true, false},
        {"only the owner may write", {{"plugins", 0755}, {"plugins/sub", 0700}}, "plugins/sub/data", false, true},
        {"directly in the walked folder", {}, "data", false, true},
        {"another user owns its folder", {{"plugins", 0755}}, "plugins/data", false, false, true},
    };
    for (const Case& c : cases) {
        if (c.otherOwner && geteuid() != 0)
            continue; // only root can give a folder away
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.Write("outside/a.xml", "<R/>");
        ASSERT_EQ(mkdir((folder.Path() + "inst").c_str(), 0755), 0);
        for (const auto& [name, mode] : c.folders) {
            const std::string path = folder.Path() + "inst/" + name;
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
            ASSERT_EQ(chmod(path.c_str(), mode), 0);
            if (c.otherOwner) {
                ASSERT_EQ(chown(path.c_str(), 4321, 4321), 0);
            }
        }
        // Relative, as an installer makes it: its meaning depends on where it lies.
        std::string up;
        for (const char* p = c.link; *p; ++p)
            up += *p == '/' ? "../" : "";
        const std::string target = "../" + up + (c.toFile ? "outside/a.xml" : "outside");
        ASSERT_EQ(symlink(target.c_str(), (folder.Path() + "inst/" + c.link).c_str()), 0);
        for (const LinkTrust trust : {LinkTrust::Any, LinkTrust::OwnerOrRoot}) {
            const bool strict = trust == LinkTrust::OwnerOrRoot;
            std::vector<std::string> files;
            std::vector<std::pair<std::string, LinkRefusal>> passedOver;
            WalkCalls calls;
            calls.onFile = [&](const FoundFile& file) { files.push_back(file.path.substr(folder.Path().size())); };
            calls.onLinkPassedOver = [&](const std::string& link, bool toFolder, LinkRefusal why) {
                EXPECT_EQ(toFolder, !c.toFile);
                passedOver.emplace_back(link.substr(folder.Path().size()), why);
            };
            ResolveProblem problem;
            const int top = OpenFolder(AT_FDCWD, folder.Path() + "inst", trust, problem);
            ASSERT_GE(top, 0);
            FolderWalker(trust).Walk(std::make_shared<const FolderHandle>(top), folder.Path() + "inst", calls);
            const bool followed = c.followed || !strict;
            const std::string reached = std::string("inst/") + c.link + (c.toFile ? "" : "/a.xml");
            EXPECT_EQ(files, followed ? std::vector<std::string>{reached} : std::vector<std::string>{})
                << (strict ? "trusting root's and the user's links" : "trusting every link");
            using Passed = std::vector<std::pair<std::string, LinkRefusal>>;
            const Passed expected =
                followed ? Passed{} : Passed{{std::string("inst/") + c.link, LinkRefusal::InFolderOthersCan}};
            EXPECT_EQ(passedOver, expected);
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path() + "inst"))
            if (entry.is_directory() && !entry.is_symlink())
                chmod(entry.path().c_str(), 0755);
    }
}

} // namespace
