// Tools › Other installation and Tools › Recent installations.

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "editor/ui/FileDialogs.h"
#include "editor/ui/InstallationChoice.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UserSettings.h"
#include "tests/editor/ui/DeskFixture.h"

using namespace lingua::editor::ui;

namespace desk_test {
namespace {

class InstallationCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Runs after the base SetUp and removes the "installations" group from the
        // LinguaSuite/LinguaDesk user-scope INI settings, so recent folders written by earlier
        // tests cannot reach this test's assertions.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("LinguaSuite"),
                  QStringLiteral("LinguaDesk"))
            .remove(QStringLiteral("installations"));
    }
};

TEST_F(InstallationCommandsTest, RecentListIsNewestFirstWithoutRepeatsAndShort)
{
    // Adds kRecentInstallations + 3 folders, numbered from /opt/app0/, so the oldest three must
    // fall off the capped list; expecting /opt/app10/ second means the newest of them is app10,
    // which holds when the cap is 8.
    for (int i = 0; i < UserSettings::kRecentInstallations + 3; ++i)
        UserSettings::AddRecentInstallation(QStringLiteral("/opt/app%1/").arg(i));
    // Re-adding a folder that is still listed (with a cap of 8 the list holds app10 down to app3)
    // must move it to the front and keep the size at the cap.
    UserSettings::AddRecentInstallation(QStringLiteral("/opt/app5/"));
    const QStringList recent = UserSettings::RecentInstallations();
    ASSERT_EQ(recent.size(), UserSettings::kRecentInstallations);
    EXPECT_EQ(recent[0], QStringLiteral("/opt/app5/"));
    EXPECT_EQ(recent[1], QStringLiteral("/opt/app10/"));
    // A repeated folder is moved, not added again, so it appears exactly once.
    EXPECT_EQ(recent.count(QStringLiteral("/opt/app5/")), 1);
}

TEST_F(InstallationCommandsTest, MenuOpensRecentAndChosenFoldersButNotTheCurrentOne)
{
    ScratchFolder other;
    ScratchFolder chosen;
    // The window's own folder is added last, so it is the newest recent entry and would be the
    // first menu item if it were not skipped.
    UserSettings::AddRecentInstallation(QString::fromStdString(other.Path()));
    UserSettings::AddRecentInstallation(QString::fromStdString(Folder()));

    auto window = Open();
    QStringList opened;
    // The opener stub records each folder it is asked to open and reports success, so no real
    // installation is loaded.
    window->InstallationCommands()->SetOpener([&](const QString& folder) {
        opened << folder;
        return true;
    });
    QAction* first = Command(*window, InstallationCommands::ID_RECENT_FIRST);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QString::fromStdString(other.Path())) << "the window's own folder is not offered";
    // With the window's folder left out, only one recent item exists, so the id after
    // ID_RECENT_FIRST has no command.
    EXPECT_EQ(Command(*window, InstallationCommands::ID_RECENT_FIRST + 1), nullptr);
    first->trigger();

    // The folder dialog seam answers with the scratch folder's root, while the opener is expected
    // to receive chosen.Path().
    FileDialogs::SetNextFolder(QString::fromStdString(chosen.Root()));
    Command(*window, InstallationCommands::ID_OPEN_INSTALLATION)->trigger();
    EXPECT_EQ(opened, (QStringList{QString::fromStdString(other.Path()), QString::fromStdString(chosen.Path())}));
    // A folder opened through the dialog becomes the newest recent installation.
    EXPECT_EQ(UserSettings::RecentInstallations().front(), QString::fromStdString(chosen.Path()));

    // A folder gone since it was listed is named, not opened.
    FileDialogs::SetNextFolder(QString::fromStdString(chosen.Path() + "gone"));
    // The dialog answers with a path that does not exist: the opener is not called, so the count
    // stays at two, and a recorded message box names the folder.
    Command(*window, InstallationCommands::ID_OPEN_INSTALLATION)->trigger();
    EXPECT_EQ(opened.size(), 2);
    ASSERT_FALSE(MessageBoxes::Recorded().empty());
    EXPECT_TRUE(MessageBoxes::Recorded().back().text.contains(QStringLiteral("gone")));
}

} // namespace
} // namespace desk_test
