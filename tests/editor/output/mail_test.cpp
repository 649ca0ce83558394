/*
 * Tests sending revision reports through xdg-email, reading the mail settings and choosing which
 * question to ask on close. StandInMailProgram puts a script named xdg-email first on PATH that
 * logs its arguments, so each SendReportMail call can be checked argument by argument. It can also
 * be made to fail, be absent or not be runnable. The settings reader and the close-question choice
 * are checked against small tables.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "editor/output/CloseQuestion.h"
#include "editor/output/MailSender.h"
#include "editor/output/MailSettings.h"
#include "tests/editor/output/StandInMailProgram.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::output;

namespace {

using lingua::editor::output::CloseQuestion;

// The subject with a semicolon and $HOME arrives as one unchanged argument, and the path with a
// space stays one argument. The order is subject, then one --attach per file, then the recipient
// last.
TEST(MailSender, HandsSubjectAttachmentsAndRecipientToXdgEmail)
{
    StandInMailProgram mailer;
    const ReportMail mail{"Revisions; rm -rf $HOME", "team@example.org", {"/tmp/a b/EN.txt", "/tmp/JPN.txt"}};

    ASSERT_TRUE(SendReportMail(mail));
    EXPECT_EQ(mailer.Arguments(),
              (std::vector<std::string>{"--subject", "Revisions; rm -rf $HOME", "--attach", "/tmp/a b/EN.txt",
                                        "--attach", "/tmp/JPN.txt", "team@example.org"}));
}

// xdg-email fails on "--subject" with an empty text and would take a
// recipient such as "--utf8" for an option: both are left out.
TEST(MailSender, EmptySubjectEmptyRecipientAndOptionLikeRecipientAreLeftOut)
{
    struct Case {
        std::string subject, recipient;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", "", {"--attach", "/x/DE.txt"}},
        {"", "t@example.org", {"--attach", "/x/DE.txt", "t@example.org"}},
        {"Fixes", "--utf8", {"--subject", "Fixes", "--attach", "/x/DE.txt"}},
    };
    // A new mailer per case gives each case an empty log and restores PATH before the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE("subject '" + c.subject + "', recipient '" + c.recipient + "'");
        StandInMailProgram mailer;
        ASSERT_TRUE(SendReportMail({c.subject, c.recipient, {"/x/DE.txt"}}));
        EXPECT_EQ(mailer.Arguments(), c.expected);
    }
}

// Each way of failing gives false and its own debug line.
TEST(MailSender, FailingOrMissingMailProgramIsNotDone)
{
    enum class Program {
        Failing,
        Missing,
        NotRunnable
    };
    struct Case {
        Program program;
        std::string debugLine;
    };
    const Case cases[] = {
        {Program::Failing, "LinguaDesk! Send Error: 3 0\n"},
        {Program::Missing, "LinguaDesk! No xdg-email\n"},
        {Program::NotRunnable, "LinguaDesk! No mail function\n"},
    };
    // Failing runs a script that exits 3. Missing leaves PATH with only an empty folder.
    // NotRunnable writes the script without execute permission. WasRun is true only when the
    // script actually ran, which happens only in the first case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debugLine);
        StandInMailProgram mailer(3, c.program == Program::Failing);
        if (c.program == Program::NotRunnable)
            std::ofstream(mailer.Folder() + "/xdg-email") << "#!/bin/sh\n"; // no execute permission

        testing::internal::CaptureStderr();
        EXPECT_FALSE(SendReportMail({"s", "r@example.org", {}}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.debugLine);
        EXPECT_EQ(mailer.WasRun(), c.program == Program::Failing);
    }
}

// The section and key names are matched regardless of case, and the value " Fixes " is trimmed to
// "Fixes". A file that does not exist gives empty fields rather than an error.
TEST(MailSettings, ReadsMailSectionAndDefaultsToEmpty)
{
    ScratchFolder folder;
    const std::string ini = folder.Root() + "/LinguaDesk.ini";
    std::ofstream(ini) << "[CONFIG]\nLANG=JA\n[mail]\nSUBJECT = Fixes \nSendto=t@example.org\n";

    const MailSettings settings = ReadMailSettings(ini);
    EXPECT_EQ(settings.sendTo, "t@example.org");
    EXPECT_EQ(settings.subject, "Fixes");

    const MailSettings none = ReadMailSettings(folder.Root() + "/missing.ini");
    EXPECT_EQ(none.sendTo, "");
    EXPECT_EQ(none.subject, "");
}

// Unsaved work takes precedence: AskExport whenever unsaved is true, AskReport only when the work
// is saved but not reported, and None when neither flag is set.
TEST(CloseQuestion, ChosenFromTheTwoFlags)
{
    struct Case {
        bool unsaved, unreported;
        CloseQuestion expected;
    };
    for (const Case& c : {Case{true, true, CloseQuestion::AskExport}, Case{true, false, CloseQuestion::AskExport},
                          Case{false, true, CloseQuestion::AskReport}, Case{false, false, CloseQuestion::None}}) {
        EXPECT_EQ(ChooseCloseQuestion(c.unsaved, c.unreported), c.expected) << c.unsaved << " " << c.unreported;
    }
}

} // namespace
