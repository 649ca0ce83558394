// End to end: an edit made through the main window reaches the language file
// on disk through Save and a real LinguaPatch process.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <map>
#include <string>

#include <tinyxml.h>

#include "editor/journal/EditJournal.h"
#include "editor/session/EditSession.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/RevisionCommands.h"
#include "platform/FolderLock.h"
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
    const lingua::editor::session::EditKey open{"JPN", "Open"};
    EXPECT_EQ(window.Session().StateOf(open), lingua::editor::session::EditState::DeliveryStarted);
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
    EXPECT_EQ(window.Session().StateOf(open), lingua::editor::session::EditState::Delivered);
}

// Blanks typed at either end of a translation or doubled inside it, and an
// English text that begins with a blank, arrive through Save as they are:
// the application reads the typed text, in the string edited and no other.
class SaveBlanksEndToEnd : public OutputFixture {
protected:
    std::string LanguageFileBytes() const override
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Strings>\n"
               "    <IDS_OPEN_LEAD><EN>&#32;Open</EN><JPN>前に開く</JPN></IDS_OPEN_LEAD>\n"
               "    <IDS_OPEN><EN>Open</EN><JPN>開く</JPN></IDS_OPEN>\n"
               "    <IDS_NAME><EN>Name</EN><JPN>名前</JPN></IDS_NAME>\n"
               "</Strings>\n";
    }
};

TEST_F(SaveBlanksEndToEnd, TypedBlanksAndABlankLedEnglishKeyArriveAsTheyAre)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    CLinguaDeskDlg window(Context(), Folder());
    window.show();
    EditFirstRow(window, QStringLiteral("Name"), QStringLiteral("  名  前  "));
    if (HasFatalFailure())
        return;
    desk_test::MainWindowDriver::Search(window, QStringLiteral("Open"));
    const QStringList english = desk_test::MainWindowDriver::Column(window, 0);
    const int leading = static_cast<int>(english.indexOf(QStringLiteral(" Open")));
    ASSERT_GE(leading, 0) << english.join(u'|').toStdString();
    desk_test::MainWindowDriver::EditRow(window, QStringLiteral("Open"), leading, QStringLiteral("開け"));
    ASSERT_EQ(window.ResultList()->Text(leading, 1), QStringLiteral("開け"));

    RevisionCommands& commands = *window.RevisionCommands();
    QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
    window.OnCommand(CLinguaDeskDlg::IDC_SAVE);
    ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";

    // As the application reads the file: TinyXML with its defaults.
    TiXmlDocument read;
    ASSERT_TRUE(read.LoadFile(LanguageFile().c_str())) << ReadBytes(LanguageFile());
    std::map<std::string, std::pair<std::string, std::string>> texts;
    for (const TiXmlElement* s = read.RootElement()->FirstChildElement(); s; s = s->NextSiblingElement())
        texts[s->ValueStr()] = {s->FirstChildElement("EN")->GetText(), s->FirstChildElement("JPN")->GetText()};
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"IDS_OPEN_LEAD", {" Open", "開け"}},
        {"IDS_OPEN", {"Open", "開く"}},
        {"IDS_NAME", {"Name", "  名  前  "}},
    };
    EXPECT_EQ(texts, expected) << ReadBytes(LanguageFile());
}

// The program folder's name need not be valid UTF-8: the temporary reviser is
// written, started and removed under the folder's own name.
TEST_F(SaveEndToEnd, ProgramFolderWhoseNameIsNoUtf8)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    const std::string folder = Folder() + "caf\xE9/";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // The package names the installation, so the run has a folder to revise.
    std::filesystem::copy_file(Folder() + "VxFolder.ini", folder + "VxFolder.ini");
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

// Another run holds the installation for the whole wait: LinguaPatch reports
// it busy and ends with 1, and the edit is neither marked delivered nor
// taken off the pending edits; the window says so.
TEST_F(SaveEndToEnd, ABusyInstallationLeavesTheEditPendingAndSaysNotSaved)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    setenv("LINGUA_LOCK_WAIT", "1", 1);
    ScratchFolder state;
    lingua::editor::journal::CEditJournal journal;
    ASSERT_EQ(journal.Open(Folder(), state.Root()), lingua::editor::journal::JournalState::Open);
    journal.Attach(&Catalogue());
    Record("JPN", "Open", "開け");
    const std::string before = ReadBytes(LanguageFile());
    QWidget window;
    RevisionCommands commands(&window, Context(), Folder());
    lingua::editor::session::EditSession session(Catalogue(), Context().quality); // takes the journal on
    commands.SetSession(&session);
    const lingua::editor::session::EditKey open{"JPN", "Open"};
    QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
    {
        // The folder the run writes in: whichever folders a run locks, this one is among them.
        lingua::platform::FolderLock anotherRun(LanguageFile().substr(0, LanguageFile().rfind('/')));
        ASSERT_TRUE(anotherRun.Held());
        commands.Save();
        ASSERT_TRUE(commands.IsReviserRunning());
        EXPECT_EQ(session.StateOf(open), lingua::editor::session::EditState::DeliveryStarted);
        ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";
    }
    unsetenv("LINGUA_LOCK_WAIT");
    EXPECT_EQ(session.StateOf(open), lingua::editor::session::EditState::Pending);
    session.SetJournal(nullptr);
    journal.Attach(nullptr);
    EXPECT_EQ(ReadBytes(LanguageFile()), before);
    EXPECT_TRUE(journal.History().empty());
    EXPECT_EQ(journal.PendingEdits().size(), 1u);
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Not saved: "))) << Messages()[0].toStdString();
}

} // namespace
