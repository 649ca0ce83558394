// End to end: an edit made through the main window reaches the language file
// on disk through Save and a real LinguaPatch process.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <filesystem>

#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/RevisionCommands.h"
#include "tests/e2e/EndToEndHelpers.h"
#include "tests/editor/ui/OutputFixture.h"

using namespace lingua::editor::ui;

using end_to_end::ConsoleReviserEnvironment;
using end_to_end::EditFirstRow;
using lingua::editor::ui::RevisionCommands;
using output_test::OutputFixture;

namespace {

class SaveEndToEnd : public OutputFixture {};

TEST_F(SaveEndToEnd, EditReachesTheLanguageFileThroughLinguaPatch)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    CLinguaDeskDlg window(Context(), Folder());
    window.show();
    EditFirstRow(window, QStringLiteral("Open"), QStringLiteral("開け"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Catalogue().HasUnsavedRevisions());

    RevisionCommands& commands = *window.RevisionCommands();
    QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
    window.OnCommand(CLinguaDeskDlg::IDC_SAVE);
    ASSERT_TRUE(commands.IsReviserRunning());
    EXPECT_FALSE(window.isEnabled());
    EXPECT_TRUE(std::filesystem::exists(Folder() + "LinguaPatcher"));
    // Another window takes the front while LinguaPatch runs.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";

    const std::string file = ReadBytes(LanguageFile());
    EXPECT_NE(file.find("<JPN>開け</JPN>"), std::string::npos) << file;
    EXPECT_EQ(file.find("開く"), std::string::npos) << file;
    EXPECT_NE(file.find("<JPN>閉じる</JPN>"), std::string::npos) << file;
    EXPECT_FALSE(std::filesystem::exists(Folder() + "LinguaPatcher"));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "LinguaDesk is not back in front";
    EXPECT_TRUE(window.hasFocus() || window.isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(Catalogue().HasUnsavedRevisions());
}

// The program folder's name need not be valid UTF-8: the temporary reviser is
// written, started and removed under the folder's own name.
TEST_F(SaveEndToEnd, ProgramFolderWhoseNameIsNoUtf8)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    const std::string folder = Folder() + "caf\xE9/";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    Record("JPN", "Open", "開け");
    QWidget window;
    window.show();
    RevisionCommands commands(&window, Context(), folder);
    QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);

    commands.Save();

    ASSERT_TRUE(commands.IsReviserRunning());
    EXPECT_TRUE(std::filesystem::exists(folder + "LinguaPatcher"));
    ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";
    EXPECT_FALSE(std::filesystem::exists(folder + "LinguaPatcher"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
