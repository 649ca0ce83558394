// Save, the exports, Report, Revision Note and the close-time question, on
// the offscreen platform with answered dialogs.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "editor/journal/EditJournal.h"
#include "editor/output/RevisionDocument.h"
#include "editor/output/TextExport.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/RevisionCommands.h"
#include "tests/editor/output/StandInMailProgram.h"
#include "tests/editor/ui/OutputFixture.h"
#include "tests/support/OtherUser.h"

using namespace lingua::editor::output;
using namespace lingua::editor::ui;

using lingua::editor::ui::FileDialogs;
using lingua::editor::ui::MessageAnswer;
using lingua::editor::ui::MessageBoxes;
using lingua::editor::ui::RevisionCommands;
using output_test::OutputFixture;

namespace {

// Fixture for the revision commands: tests call the commands through one RevisionCommands bound to
// m_window and the fixture's context and folder, and read the resulting boxes through Messages();
// tests needing another window or folder build their own RevisionCommands.
class RevisionOutput : public OutputFixture {
protected:
    // Builds the commands on first use only, so a test that changes Context() before its first
    // call, as the right-to-left test does, has that setting in place when they are made.
    RevisionCommands& Commands()
    {
        if (!m_commands)
            m_commands = std::make_unique<RevisionCommands>(&m_window, Context(), Folder());
        return *m_commands;
    }
    // Turns string-table keys into their texts in the given order, for direct comparison with
    // Messages().
    std::vector<QString> Expect(std::initializer_list<const char*> keys)
    {
        std::vector<QString> texts;
        for (const char* key : keys)
            texts.push_back(Text(key));
        return texts;
    }

    // m_window is declared before m_commands, and members are destroyed in reverse order of
    // declaration, so the commands object is gone before the window it was given as parent.
    QWidget m_window;
    std::unique_ptr<RevisionCommands> m_commands; // goes before its parent window
};

// The built-in text, not a string-table entry, is what the write-failure messages are compared
// against.
const QString kWriteFailed = QString::fromUtf8(lingua::editor::ui::kWriteFailedFallback);

// The write-failed message with the file and the system's reason below it.
QString WriteFailed(const std::string& path, const char* reason)
{
    // For example, a path "/p/JPN.txt" and reason "No such file or directory" give the fallback
    // text, a newline, then "/p/JPN.txt (No such file or directory)".
    return kWriteFailed + QLatin1Char('\n') + QString::fromStdString(path) + QStringLiteral(" (") +
           QString::fromUtf8(reason) + QLatin1Char(')');
}

TEST_F(RevisionOutput, EveryCommandWithoutEditsSaysNoModify)
{
    RevisionCommands& commands = Commands();
    commands.Save();
    // Checked right after Save, before the other commands run, so a window left disabled by Save
    // is caught.
    EXPECT_TRUE(m_window.isEnabled());
    commands.ExportToFile();
    commands.ExportToText();
    commands.Report();

    // One IDS_ERR_NO_MODIFY box per command, four in all, and neither a package nor a text file on
    // disk.
    EXPECT_EQ(Messages(), std::vector<QString>(4, Text("IDS_ERR_NO_MODIFY")));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "LinguaPatcher"));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "EN.txt"));
}

TEST_F(RevisionOutput, UiMessageBoxIsOkOnlyWithProgramCaptionAndUiReadingOrder)
{
    Context().uiRightToLeft = true;
    Commands().ExportToText();

    // With no edits the export shows exactly one box, the no-modify message, so that box is the
    // one whose form is checked.
    ASSERT_EQ(MessageBoxes::Recorded().size(), 1u);
    const lingua::editor::ui::MessageRequest& box = MessageBoxes::Recorded().front();
    EXPECT_EQ(box.buttons, lingua::editor::ui::MessageButtons::Ok);
    EXPECT_FALSE(box.errorIcon);
    EXPECT_TRUE(box.rightToLeft);
    EXPECT_EQ(box.caption, QCoreApplication::applicationName());
}

TEST_F(RevisionOutput, CloseTimeQuestionFollowsTheTwoFlags)
{
    struct Case {
        bool save, report;    // done after the edit
        const char* question; // null: no question
        bool rightToLeft;     // the UI language reads right to left
    };
    // The save flag decides first: unsaved edits ask about export even when already reported;
    // saved but unreported ask about the report; only both done closes without a question. For
    // example, save true and report false gives IDS_ERR_LEAVE_ASK_REPORT.
    const Case cases[] = {{false, false, "IDS_ERR_LEAVE_ASK_EXPORT", false},
                          {false, true, "IDS_ERR_LEAVE_ASK_EXPORT", true},
                          {true, false, "IDS_ERR_LEAVE_ASK_REPORT", false},
                          {true, false, "IDS_ERR_LEAVE_ASK_REPORT", true},
                          {true, true, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("saved ") + (c.save ? "yes" : "no") + ", reported " + (c.report ? "yes" : "no") +
                     (c.rightToLeft ? ", right to left" : ""));
        Context().uiRightToLeft = c.rightToLeft;
        Record("JPN", "Open", "開け");
        if (c.save)
            Catalogue().ClearUnsavedRevisions(); // as a delivered package does
        if (c.report) {
            // Writing the text export files is what clears the unreported flag here.
            ASSERT_TRUE(WriteTextExportFiles(Catalogue(), Folder()).allWritten);
        }

        CLinguaDeskDlg window(Context(), Folder());
        window.show();
        MessageBoxes::ClearRecorded();
        // The No is queued before the cancel command, so the first question asked is answered No.
        MessageBoxes::SetNextAnswer(MessageAnswer::No);
        window.OnCommand(CLinguaDeskDlg::IDC_CANCEL);
        if (!c.question) {
            EXPECT_TRUE(MessageBoxes::Recorded().empty());
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(window.result(), QDialog::Rejected);
            // When no question is asked the queued No stays unused; turning test mode off and on
            // discards it so it cannot answer the next case's question.
            MessageBoxes::SetTestMode(false); // drop the unused answer
            MessageBoxes::SetTestMode(true);
            continue;
        }
        ASSERT_EQ(MessageBoxes::Recorded().size(), 1u);
        const lingua::editor::ui::MessageRequest& box = MessageBoxes::Recorded().front();
        // The question and IDS_ERR_LEAVE2 appear in one box, joined by a newline.
        EXPECT_EQ(box.text, Text(c.question) + "\n" + Text("IDS_ERR_LEAVE2"));
        EXPECT_EQ(box.buttons, lingua::editor::ui::MessageButtons::YesNo);
        EXPECT_EQ(box.caption, QCoreApplication::applicationName());
        EXPECT_FALSE(box.errorIcon);
        EXPECT_EQ(box.rightToLeft, c.rightToLeft);
        EXPECT_TRUE(window.isVisible()) << "No keeps the window";

        MessageBoxes::SetNextAnswer(MessageAnswer::Yes);
        // The second recorded box shows the close box asked again; the queued Yes lets the window
        // go.
        window.close(); // the close box asks the same question
        EXPECT_EQ(MessageBoxes::Recorded().size(), 2u);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(RevisionOutput, ExportToTxtWritesOneFilePerLanguage)
{
    ScratchFolder target;
    Record("JPN", "Open", "開け");
    // The newline in this text comes out as CRLF in EN.txt, as the expected bytes show.
    Record("EN", "Close", "Close\nnow");
    Record("JPN", "Close", "閉じる (\"x\")");
    FileDialogs::SetNextFolder(QString::fromStdString(target.Root()));

    Commands().ExportToText();

    // Each line is the quoted key, "=>", and the text in parentheses, ending in CRLF; in JPN.txt
    // "Close" comes before "Open", and quotes inside the text are written as they are.
    EXPECT_EQ(ReadBytes(target.Root() + "/EN.txt"), "\"Close\"=>(Close\r\nnow)\r\n");
    EXPECT_EQ(ReadBytes(target.Root() + "/JPN.txt"), "\"Close\"=>(閉じる (\"x\"))\r\n\"Open\"=>(開け)\r\n");
    EXPECT_EQ(Messages(), Expect({"IDS_EXPORT_OK"}));
    // A text export clears only the unreported flag; the edits still wait to be saved into a
    // package.
    EXPECT_FALSE(Catalogue().HasUnreportedRevisions());
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
}

TEST_F(RevisionOutput, ExportToTxtThatCannotWriteSaysSoAndKeepsTheFlag)
{
    Record("JPN", "Open", "開け");
    // The folder does not exist, so creating the first file fails with the system's ENOENT reason.
    FileDialogs::SetNextFolder(QString::fromStdString(Folder() + "missing/folder"));

    Commands().ExportToText();

    // The message names JPN.txt, the file that could not be written, and the unreported flag stays
    // set.
    EXPECT_EQ(Messages(),
              std::vector<QString>{WriteFailed(Folder() + "missing/folder/JPN.txt", "No such file or directory")});
    EXPECT_TRUE(Catalogue().HasUnreportedRevisions());
}

// Every delivery is a mark in the journal, with what it carried; a failed
// one is none, so its edits are still offered after a crash.
TEST_F(RevisionOutput, DeliveriesAreJournalledAndAnsweringTheCloseQuestionLetsTheEditsGo)
{
    using lingua::editor::journal::CEditJournal;
    using lingua::editor::journal::JournalState;
    ScratchFolder state;
    ScratchFolder target;
    CEditJournal journal;
    // The journal watches the program folder and keeps its state in a scratch folder, attached to
    // the catalogue before any edit is recorded.
    ASSERT_EQ(journal.Open(Folder(), state.Root()), JournalState::Open);
    journal.Attach(&Catalogue());
    Record("JPN", "Open", "開け");

    FileDialogs::SetNextFolder(QString::fromStdString(Folder() + "missing/folder"));
    Commands().ExportToText();
    // The failed export leaves no mark in the history and the edit still pending.
    EXPECT_TRUE(journal.History().empty());
    EXPECT_EQ(journal.PendingEdits().size(), 1u);

    FileDialogs::SetNextFolder(QString::fromStdString(target.Root()));
    Commands().ExportToText();
    ASSERT_EQ(journal.History().size(), 1u);
    EXPECT_EQ(journal.History()[0].way, lingua::editor::catalogue::OutputWay::ExportToText);
    EXPECT_TRUE(journal.PendingEdits().empty());

    Record("JPN", "Close", "閉じる");
    FileDialogs::SetNextFileName(QString::fromStdString(target.Root() + "/LPatch"));
    Commands().ExportToFile();
    ASSERT_EQ(journal.History().size(), 2u);
    EXPECT_EQ(journal.History()[1].way, lingua::editor::catalogue::OutputWay::ExportToFile);
    // The package carries two edits: "Open", already exported as text but still unsaved, and the
    // new "Close".
    EXPECT_EQ(journal.History()[1].edits.size(), 2u);

    Record("JPN", "Open", "開く!");
    MessageBoxes::SetNextAnswer(MessageAnswer::No);
    // Answering No refuses the close and keeps the pending edit; answering Yes allows it and
    // empties the journal's pending list.
    EXPECT_FALSE(Commands().MayClose());
    EXPECT_EQ(journal.PendingEdits().size(), 1u);
    MessageBoxes::SetNextAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(Commands().MayClose());
    EXPECT_TRUE(journal.PendingEdits().empty());
}

TEST_F(RevisionOutput, CancelledDialogsWriteNothing)
{
    // No folder or file name is queued for the dialogs, so both exports stop at their dialog: no
    // message, and both flags still set.
    Record("JPN", "Open", "開け");
    Commands().ExportToText();
    Commands().ExportToFile();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
    EXPECT_TRUE(Catalogue().HasUnreportedRevisions());
}

TEST_F(RevisionOutput, ReportHandsTheTextFilesToXdgEmail)
{
    StandInMailProgram mailer;
    Record("JPN", "Open", "開け");
    Record("EN", "Close", "Shut");

    // Report writes the text files into the program folder and hands them, one "--attach" each in
    // language order, EN before JPN, to the mail program together with the subject and recipient
    // from the settings.
    Commands().Report();

    EXPECT_EQ(mailer.Arguments(),
              (std::vector<std::string>{"--subject", "Text revisions", "--attach", Folder() + "EN.txt", "--attach",
                                        Folder() + "JPN.txt", "revisions@example.org"}));
    EXPECT_EQ(ReadBytes(Folder() + "JPN.txt"), "\"Open\"=>(開け)\r\n");
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(Catalogue().HasUnreportedRevisions());
    EXPECT_TRUE(m_window.isEnabled());
}

// No element name can carry the code "9X": its edits are refused by every
// command with a message that names it, and stay pending; the other
// languages still go out.
TEST_F(RevisionOutput, ALanguageWhoseCodeCannotBeCarriedIsNamedAndItsEditsStayPending)
{
    // The refusal is the built-in message followed by a newline and the code in quotes.
    const QString refused = QString::fromUtf8(lingua::editor::ui::kLanguageCodeFallback) + QStringLiteral("\n\"9X\"");
    Record("9X", "Open", "x");

    // With only the refused language recorded there is nothing to package, so no package file is
    // made.
    Commands().Save(); // nothing else to carry: no package at all
    EXPECT_EQ(Messages(), std::vector<QString>{refused});
    EXPECT_FALSE(std::filesystem::exists(Folder() + "LinguaPatcher"));
    EXPECT_TRUE(m_window.isEnabled());

    Record("JPN", "Open", "開け");
    MessageBoxes::ClearRecorded();
    // With a JPN edit added the package is written and holds JPN, but the box shows the refusal
    // instead of the export message, and the unsaved flag stays because the 9X edit is still
    // pending.
    FileDialogs::SetNextFileName(QString::fromStdString(Folder() + "LPatch"));
    Commands().ExportToFile();
    EXPECT_EQ(Messages(), std::vector<QString>{refused}); // instead of "exported"
    EXPECT_NE(ReadBytes(Folder() + "LPatch").find("<JPN>"), std::string::npos);
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());

    MessageBoxes::ClearRecorded();
    FileDialogs::SetNextFolder(QString::fromStdString(Folder()));
    // JPN.txt is written and no 9X.txt appears; the unreported flag stays set for the 9X edit.
    Commands().ExportToText();
    EXPECT_EQ(Messages(), std::vector<QString>{refused});
    EXPECT_TRUE(std::filesystem::exists(Folder() + "JPN.txt"));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "9X.txt"));
    EXPECT_TRUE(Catalogue().HasUnreportedRevisions());

    StandInMailProgram mailer;
    MessageBoxes::ClearRecorded();
    Commands().Report();
    EXPECT_EQ(Messages(), std::vector<QString>{refused});
    // Only JPN.txt is attached, and the refusal is still shown.
    EXPECT_EQ(mailer.Arguments(), (std::vector<std::string>{"--subject", "Text revisions", "--attach",
                                                            Folder() + "JPN.txt", "revisions@example.org"}));
    EXPECT_TRUE(Catalogue().HasUnreportedRevisions());
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
}

TEST_F(RevisionOutput, ReportWithoutMailSettingsLeavesSubjectAndRecipientToTheUser)
{
    // Settings with only a language section and no mail entries: the mail program gets just the
    // attachment, no subject and no recipient.
    std::ofstream(Folder() + "LinguaDesk.ini") << "[Lang]\nName1=English\nLang1=EN,9,0,0\n";
    StandInMailProgram mailer;
    Record("JPN", "Open", "開け");

    Commands().Report();

    EXPECT_EQ(mailer.Arguments(), (std::vector<std::string>{"--attach", Folder() + "JPN.txt"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RevisionOutput, ReportWithoutMailProgramSaysNoAssocAfterWritingTheFiles)
{
    // Both an absent and a failing mail program end in IDS_ERR_NOASSOC, yet the text file is
    // already written and the unreported flag already cleared.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "mail program fails" : "no mail program");
        StandInMailProgram mailer(4, installed);
        Record("JPN", "Open", "開け");
        MessageBoxes::ClearRecorded();

        Commands().Report();

        EXPECT_EQ(Messages(), Expect({"IDS_ERR_NOASSOC"}));
        EXPECT_EQ(ReadBytes(Folder() + "JPN.txt"), "\"Open\"=>(開け)\r\n");
        EXPECT_FALSE(Catalogue().HasUnreportedRevisions());
    }
}

TEST_F(RevisionOutput, ExportToFileWritesARunnablePackageWithoutAsking)
{
    ScratchFolder target;
    const std::string path = target.Root() + "/LPatch";
    // An existing file at the chosen name is overwritten without a question; the only box is the
    // export message.
    std::ofstream(path) << "an older file";
    Record("JPN", "Open", "開け");
    FileDialogs::SetNextFileName(QString::fromStdString(path));

    Commands().ExportToFile();

    EXPECT_EQ(FileDialogs::LastProposedName(), "LPatch");
    EXPECT_EQ(FileDialogs::LastFilter(), "Self-Extract (*)");
    EXPECT_EQ(Messages(), Expect({"IDS_EXPORT_OK"}));
    EXPECT_FALSE(Catalogue().HasUnsavedRevisions());
    const std::string package = ReadBytes(path);
    // The package starts with the exact bytes of the LinguaPatch program, its data follows them,
    // and the file is made executable for its owner.
    const std::string program = ReadBytes(LINGUA_BIN_DIR "/LinguaPatch");
    ASSERT_GT(package.size(), program.size());
    EXPECT_TRUE(package.compare(0, program.size(), program) == 0);
    EXPECT_NE(package.find("<JPN>開け</JPN>", program.size()), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
}

TEST_F(RevisionOutput, FailedPackageWriteKeepsTheEditsUnsavedAndSaysSo)
{
    Record("JPN", "Open", "開け");
    FileDialogs::SetNextFileName(QString::fromStdString(Folder() + "missing/LPatch"));
    // Standard error is captured so the debug line for the failed write can be compared exactly.
    testing::internal::CaptureStderr();
    Commands().ExportToFile();
    const std::string debugLines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Messages(), std::vector<QString>{WriteFailed(Folder() + "missing/LPatch", "No such file or directory")});
    EXPECT_EQ(debugLines,
              "LinguaDesk! Could not be written: " + Folder() + "missing/LPatch (No such file or directory)\n");
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());

    // Save into a program folder that cannot take the temporary reviser.
    MessageBoxes::ClearRecorded();
    QWidget window;
    // A program folder ending in a missing subfolder makes writing the temporary reviser fail; the
    // message names that reviser's path, and no reviser starts.
    RevisionCommands save(&window, Context(), Folder() + "missing/");
    save.Save();
    EXPECT_EQ(Messages(), std::vector<QString>{WriteFailed(save.TemporaryReviserPath(), "No such file or directory")});
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(save.IsReviserRunning());
}

TEST_F(RevisionOutput, SaveInAFolderThisUserCannotWriteSaysToExportAndKeepsTheEdits)
{
    // The test is skipped where no second, unprivileged user can be had.
    const std::optional<OtherUser> user = UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "no second user can be made here";
    Record("JPN", "Open", "開け");
    namespace fs = std::filesystem;
    // An installation owned by root: others may read and enter it only.
    fs::permissions(Folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // Run as non-root, the owner's write bit is removed too, so the folder is unwritable for the
    // running user as well; it is restored after Save so the folder can be cleaned up.
    if (geteuid() != 0)
        fs::permissions(Folder(), fs::perms::owner_write, fs::perm_options::remove);
    QWidget window;
    RevisionCommands save(&window, Context(), Folder());
    {
        // Save runs as the other user only within this scope.
        ActingAs other(*user);
        save.Save();
    }
    if (geteuid() != 0)
        fs::permissions(Folder(), fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(lingua::editor::ui::kFolderNotWritableFallback)});
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(save.IsReviserRunning());
    // A refused Save leaves no temporary reviser in the folder.
    EXPECT_FALSE(fs::exists(save.TemporaryReviserPath()));
}

TEST_F(RevisionOutput, SaveInAFolderOfAnotherUserWritesNoProgramThere)
{
    const std::optional<OtherUser> user = UnprivilegedUser();
    if (!user || geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    Record("JPN", "Open", "開け");
    namespace fs = std::filesystem;
    // Writable by everyone, but another user's: they could swap the program
    // between its writing and its start.
    ASSERT_EQ(chown(Folder().c_str(), user->uid, user->gid), 0);
    // Mode 0777 makes the folder writable by the test itself, so the refusal can only come from
    // the folder belonging to another user.
    fs::permissions(Folder(), fs::perms::all);
    QWidget window;
    RevisionCommands save(&window, Context(), Folder());
    save.Save();
    EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(lingua::editor::ui::kFolderNotWritableFallback)});
    EXPECT_TRUE(Catalogue().HasUnsavedRevisions());
    EXPECT_FALSE(fs::exists(save.TemporaryReviserPath()));
}

// Save counts as delivered only when its patch program ends well: a run that
// ends with 1 (a busy folder, a file not written), one that is killed, or one
// that never starts leaves the edits pending, unsaved and out of the history,
// and the window says why. The patch programs here are stand-ins that end
// as a real one would; the packages' data after them is never read.
TEST_F(RevisionOutput, SaveMarksEditsDeliveredOnlyWhenThePatchProgramEndedWell)
{
    using lingua::editor::journal::CEditJournal;
    using lingua::editor::journal::JournalState;
    // Each case gives the patch program content, whether Save should count as delivered, and the
    // part of the reason the message must contain.
    const struct {
        const char* what;
        const char* program;
        bool delivered;
        const char* reason; // in the message
    } cases[] = {
        {"every folder revised", "#!/bin/sh\nexit 0\n", true, nullptr},
        {"a folder busy, a file not written", "#!/bin/sh\nexit 1\n", false, "did not revise every folder"},
        {"killed", "#!/bin/sh\nkill -9 $$\n", false, "stopped before it ended (signal 9)"},
        {"no program at all",
         "\x7f"
         "ELF\x02",
         false, "could not be started"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ScratchFolder state;
        CEditJournal journal;
        ASSERT_EQ(journal.Open(Folder(), state.Root()), JournalState::Open);
        journal.Attach(&Catalogue());
        // The case's content becomes the patch program image that Save writes and starts.
        Context().patchImage = std::string_view(test.program);
        Record("JPN", "Open", "開け");
        MessageBoxes::ClearRecorded();
        QWidget window;
        RevisionCommands save(&window, Context(), Folder());
        // The run ends asynchronously, so the finish signal is watched to wait for it.
        QSignalSpy finished(&save, &RevisionCommands::reviserFinished);
        save.Save();
        // A started reviser is still running here: nothing may be marked delivered yet, and the
        // test waits up to 20 seconds for the end; a reviser that never started has already
        // reported.
        if (save.IsReviserRunning()) {
            EXPECT_TRUE(journal.History().empty()) << "marked before the run ended";
            ASSERT_TRUE(finished.wait(20000));
        }
        // Delivered means one history mark, nothing pending and no unsaved edits; otherwise none
        // of these change.
        EXPECT_EQ(journal.History().size(), test.delivered ? 1u : 0u);
        EXPECT_EQ(journal.PendingEdits().empty(), test.delivered);
        EXPECT_EQ(Catalogue().HasUnsavedRevisions(), !test.delivered);
        EXPECT_TRUE(window.isEnabled());
        if (test.delivered) {
            EXPECT_TRUE(Messages().empty());
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Not saved: "))) << Messages()[0].toStdString();
            EXPECT_TRUE(Messages()[0].contains(QString::fromUtf8(test.reason))) << Messages()[0].toStdString();
        }
        // Detaching and reverting the edit returns the catalogue to its starting state before the
        // next case builds a new journal.
        journal.Attach(nullptr);
        Catalogue().RevertModification("JPN", "Open");
    }
}

// Collects the URLs handed to QDesktopServices once it is registered as the handler for a scheme.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST_F(RevisionOutput, RevisionNoteOpensThePageBesideLinguaDesk)
{
    UrlRecorder recorder;
    // "file" URLs go to the recorder for this call only, and the handler is removed right after so
    // nothing else is opened through it.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    Commands().RevisionNote();
    QDesktopServices::unsetUrlHandler("file");

    ASSERT_EQ(recorder.urls.size(), 1);
    // The page opened is RevisionNote.htm in the program folder, and no box is shown.
    EXPECT_EQ(recorder.urls.front().toLocalFile().toStdString(), Folder() + "RevisionNote.htm");
    EXPECT_TRUE(Messages().empty());
}

} // namespace

#include "revision_commands_test.moc"
