// Whoever of LinguaDesk's file makers comes first, the user's folders for
// them are the user's alone: settings, word list, memory.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/memory/MemoryLocation.h"
#include "editor/ui/UserSettings.h"
#include "tests/support/ScratchFolder.h"

using lingua::editor::ui::UserSettings;

namespace {

// Points the XDG config and data variables into a scratch root for one scope, then puts back the
// old values and unsets the ones that were absent, so the makers write only under the root.
class UserFolderEnvironment {
public:
    explicit UserFolderEnvironment(const std::string& root)
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
    ~UserFolderEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // Each variable's name, with its value before the change or nullopt if it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

unsigned Mode(const std::string& path)
{
    struct stat status {};
    // Only the permission bits are compared. A missing path gives 0xFFFF, which no masked mode can
    // equal, so an expectation of 0700 fails rather than passes by chance.
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0xFFFFu;
}

TEST(UserFiles, EachMakerGetsAFolderOfTheUsersAlone)
{
    const struct {
        const char* what;
        void (*make)();
        const char* folder;
    } makers[] = {
        {"settings", [] { UserSettings::SaveFileColumn(true); }, "/config/LinguaSuite"},
        {"word list", [] { (void)UserSettings::UserWordsPath(); }, "/data/LinguaSuite"},
        {"memory", [] { (void)lingua::editor::memory::DefaultMemoryFile(); }, "/data/LinguaSuite"},
    };
    // Each maker gets a fresh root, so it must make its folder itself rather than find one that an
    // earlier maker left.
    for (const auto& maker : makers) {
        ScratchFolder root;
        UserFolderEnvironment environment(root.Root());
        maker.make();
        EXPECT_EQ(Mode(root.Root() + maker.folder), 0700u) << maker.what;
    }
    // A folder an older run left open is closed by the next maker.
    ScratchFolder root;
    // Declared after root, so it is destroyed first: the variables are restored before the scratch
    // folder goes away.
    UserFolderEnvironment environment(root.Root());
    ASSERT_EQ(mkdir((root.Root() + "/data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root.Root() + "/data/LinguaSuite").c_str(), 0755), 0);
    // mkdir's mode is reduced by the umask, so chmod is needed to make the mode exactly 0755.
    ASSERT_EQ(chmod((root.Root() + "/data/LinguaSuite").c_str(), 0755), 0);
    (void)lingua::editor::memory::DefaultMemoryFile();
    EXPECT_EQ(Mode(root.Root() + "/data/LinguaSuite"), 0700u);
    // Only the program's own folder is tightened; the data folder above it keeps the mode it had.
    EXPECT_EQ(Mode(root.Root() + "/data"), 0755u);
}

} // namespace
