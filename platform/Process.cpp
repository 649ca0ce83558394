/*
 * Spawns programs with an explicit argument vector and tracks their end through waitpid. Start
 * resets the state and records the spawn error, and Poll and Wait share Reap, which updates the
 * state only while it is Running. An exit code or signal is read once and kept, so later calls
 * return the same end state.
 */
#include "platform/Process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace lingua::platform {

void RestoreChildExitReporting()
{
    // With SIGCHLD ignored, waitpid would fail instead of returning the exit status.
    std::signal(SIGCHLD, SIG_DFL);
}

SpawnResult CChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    m_pid = -1;
    m_exitCode = 0;
    m_state = ProcessState::Unknown;

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    // glibc reports a failed exec as the result of posix_spawn itself.
    const bool searchPath = program.find('/') == std::string::npos;
    const int rc = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                              : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    m_error = rc;
    // ENOTDIR covers a path through a non-folder, counted as not found.
    if (rc != 0)
        return rc == ENOENT || rc == ENOTDIR ? SpawnResult::NotFound : SpawnResult::Failed;
    m_pid = pid;
    m_state = ProcessState::Running;
    return SpawnResult::Started;
}

ProcessState CChildProcess::Reap(int options)
{
    if (m_state != ProcessState::Running)
        return m_state;
    int status = 0;
    pid_t rc;
    do {
        rc = waitpid(m_pid, &status, options);
    } while (rc < 0 && errno == EINTR);
    // Zero comes only with WNOHANG and means the child is still running; the state stays Running.
    if (rc == 0)
        return ProcessState::Running;
    if (rc < 0) {
        // The error stays readable through LastError, and the state no longer being Running stops
        // further reaping.
        m_error = errno;
        m_state = ProcessState::Unknown;
    } else if (WIFEXITED(status)) {
        m_exitCode = WEXITSTATUS(status);
        m_state = ProcessState::Exited;
    } else {
        m_exitCode = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        m_state = ProcessState::Killed;
    }
    return m_state;
}

ProcessState CChildProcess::Poll()
{
    return Reap(WNOHANG);
}

ProcessState CChildProcess::Wait()
{
    return Reap(0);
}

} // namespace lingua::platform
