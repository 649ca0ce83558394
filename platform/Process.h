#pragma once
// Child processes: start a program with an argument vector (never through a
// shell), test it for completion without blocking, or wait for it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace lingua::platform {

enum class SpawnResult {
    Started,
    NotFound, // no such program file (or not on PATH)
    Failed,   // found but could not be started (permissions, format, ...)
};

enum class ProcessState {
    Running,
    Exited,  // ended normally; exit code valid
    Killed,  // ended by a signal; exit code is the signal number
    Unknown, // not our child any more, or never started
};

// A parent that ignores SIGCHLD makes children vanish unreaped, so their exit
// codes could not be read; called once at start-up to undo that.
void RestoreChildExitReporting();

class CChildProcess {
public:
    CChildProcess() = default;
    // A process still running is left running; it is reaped by nobody.
    ~CChildProcess() = default;
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts `program` with `arguments` (argv[1..]). A program name without
    // '/' is looked up on the PATH of this process. When it is not started,
    // LastError() holds the errno-style cause.
    SpawnResult Start(const std::string& program, const std::vector<std::string>& arguments);

    bool IsStarted() const { return m_pid > 0; }
    int LastError() const { return m_error; }

    // Non-blocking: Running until the process has ended, then its end state
    // (the process is reaped on the first call that sees it end).
    ProcessState Poll();
    // Blocks until the process has ended.
    ProcessState Wait();
    // Exit code after Exited, signal number after Killed.
    int ExitCode() const { return m_exitCode; }

private:
    ProcessState Reap(int options);

    pid_t m_pid = -1;
    int m_error = 0;
    int m_exitCode = 0;
    ProcessState m_state = ProcessState::Unknown;
};

} // namespace lingua::platform
