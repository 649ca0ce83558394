/*
 * Tests CChildProcess: Start runs a program found on the search path or by path, handing it the
 * arguments without a shell, and tells Started, NotFound and Failed apart. Poll and Wait report
 * Running or Exited, ExitCode gives the status, and a failed Start leaves the object unstarted.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/Process.h"
#include "tests/support/ScratchFolder.h"

namespace {

using lingua::platform::CChildProcess;
using lingua::platform::ProcessState;
using lingua::platform::SpawnResult;

TEST(ChildProcess, PollSeesTheEndAndTheExitCode)
{
    CChildProcess process;
    // The sleep keeps the child alive long enough for the first Poll to see Running.
    ASSERT_EQ(process.Start("sh", {"-c", "sleep 0.3; exit 7"}), SpawnResult::Started);
    EXPECT_EQ(process.Poll(), ProcessState::Running);
    ProcessState state;
    while ((state = process.Poll()) == ProcessState::Running)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(state, ProcessState::Exited);
    EXPECT_EQ(process.ExitCode(), 7);
    // Once the end is seen, later polls keep reporting Exited.
    EXPECT_EQ(process.Poll(), ProcessState::Exited);
}

TEST(ChildProcess, ArgumentsReachTheProgramUnchanged)
{
    CChildProcess process;
    // test(1) compares its arguments; a shell in between would split or expand them.
    ASSERT_EQ(process.Start("test", {"a b;$HOME", "=", "a b;$HOME"}), SpawnResult::Started);
    EXPECT_EQ(process.Wait(), ProcessState::Exited);
    EXPECT_EQ(process.ExitCode(), 0);
}

TEST(ChildProcess, MissingProgramIsNotFound)
{
    CChildProcess onPath;
    EXPECT_EQ(onPath.Start("lingua-no-such-program", {}), SpawnResult::NotFound);
    CChildProcess byPath;
    EXPECT_EQ(byPath.Start("/nonexistent/folder/program", {}), SpawnResult::NotFound);
    EXPECT_FALSE(byPath.IsStarted());
    // A process that never started reports Unknown rather than Running or Exited.
    EXPECT_EQ(byPath.Poll(), ProcessState::Unknown);
}

TEST(ChildProcess, FileThatIsNoProgramFails)
{
    ScratchFolder folder;
    const std::string path = folder.Write("not-a-program", "text\n"); // not executable
    CChildProcess process;
    // The file exists but is not executable, so this is Failed, not NotFound.
    EXPECT_EQ(process.Start(path, {}), SpawnResult::Failed);
    EXPECT_FALSE(process.IsStarted());
}

TEST(ChildProcess, ExitCodeReadableAfterAParentIgnoredChildExits)
{
    // With SIGCHLD ignored, exited children are reaped at once and their status is lost;
    // RestoreChildExitReporting runs before Start so the status 3 can still be read.
    std::signal(SIGCHLD, SIG_IGN);
    lingua::platform::RestoreChildExitReporting();
    CChildProcess process;
    ASSERT_EQ(process.Start("sh", {"-c", "exit 3"}), SpawnResult::Started);
    EXPECT_EQ(process.Wait(), ProcessState::Exited);
    EXPECT_EQ(process.ExitCode(), 3);
}

} // namespace
