// The folders LinguaDesk makes for one user's own files: missing ones 0700,
// its own ones closed to others even when an older run made them open.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/UserFolders.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::platform;

namespace {

// Returns the mode bits including setuid, setgid and sticky, or 0xFFFF when stat fails, so a
// missing path fails every comparison.
unsigned Mode(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0xFFFFu;
}

TEST(UserFolders, MissingFoldersAreMadeForTheUserAloneAndOwnOnesAreClosed)
{
    ScratchFolder scratch;
    const std::string root = scratch.Root();
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    const std::string openBase = root + "/open";
    ASSERT_EQ(mkdir(openBase.c_str(), 0755), 0);
    const std::string oldOwn = openBase + "/LinguaSuite";
    // The mode given to mkdir is cut by the umask, so chmod sets the 0755 exactly.
    ASSERT_EQ(mkdir(oldOwn.c_str(), 0777), 0);
    ASSERT_EQ(chmod(oldOwn.c_str(), 0755), 0); // as an older run left it
    // Each case lists paths and the mode each must end with. Folders made anew, the base and its
    // parents included, are 0700. A base that already existed keeps its mode. The own folder is
    // 0700 even if it existed before.
    const struct {
        const char* what;
        std::string base;
        std::string own;
        std::vector<std::pair<std::string, unsigned>> modes;
    } cases[] = {
        {"nothing there yet",
         root + "/home/.local/state",
         "linguadesk/journals",
         {{root + "/home", 0700},
          {root + "/home/.local/state", 0700},
          {root + "/home/.local/state/linguadesk", 0700},
          {root + "/home/.local/state/linguadesk/journals", 0700}}},
        {"a base of the user's stays as it is, our folder is closed",
         openBase,
         "LinguaSuite",
         {{openBase, 0755}, {oldOwn, 0700}}},
        {"no folder of our own below the base", root + "/bare", "", {{root + "/bare", 0700}}},
    };
    for (const auto& test : cases) {
        std::string folder;
        ASSERT_TRUE(CreateUserFolder(test.base, test.own, folder)) << test.what;
        // With an empty own part, the folder returned is the base itself.
        EXPECT_EQ(folder, test.own.empty() ? test.base : test.base + "/" + test.own) << test.what;
        for (const auto& [path, mode] : test.modes)
            EXPECT_EQ(Mode(path), mode) << test.what << ": " << path;
    }
}

TEST(UserFolders, AFileWhereAFolderBelongsOrNoBaseIsAFailure)
{
    ScratchFolder scratch;
    const std::string file = scratch.Write("file", "x");
    std::string folder;
    // A regular file as base fails with not_a_directory and leaves the output empty; an empty or
    // relative base fails as well.
    EXPECT_EQ(CreateUserFolder(file, "LinguaSuite", folder).Error(), std::errc::not_a_directory);
    EXPECT_TRUE(folder.empty());
    EXPECT_FALSE(CreateUserFolder("", "LinguaSuite", folder));
    EXPECT_FALSE(CreateUserFolder("relative/path", "LinguaSuite", folder));
}

// A link in our own place is followed but its target's mode is not changed.
TEST(UserFolders, AnOwnFolderThatIsALinkIsUsedButNotChanged)
{
    ScratchFolder scratch;
    const std::string target = scratch.Root() + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    ASSERT_EQ(chmod(target.c_str(), 0755), 0);
    ASSERT_EQ(symlink(target.c_str(), (scratch.Root() + "/LinguaSuite").c_str()), 0);
    std::string folder;
    ASSERT_TRUE(CreateUserFolder(scratch.Root(), "LinguaSuite", folder));
    EXPECT_EQ(Mode(target), 0755u);
}

} // namespace
