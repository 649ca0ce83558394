/*
 * Runs a child behind two non-blocking pipes and trades requests for delimited answers with it.
 * Start merges the environment, spawns the child into its own process group and keeps the parent's
 * pipe ends. Exchange polls both pipes against one deadline, feeding input while collecting
 * answers into m_pending. Bytes beyond the answers asked for stay in m_pending for the next
 * Exchange. Any timeout or pipe failure calls Stop, which closes both pipes, kills the whole group
 * and reaps the child.
 */
#include "platform/PipedProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lingua::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds; a passed deadline gives 0, so poll returns at once and
// Exchange reports a timeout.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A write to a child that has closed its input fails with EPIPE instead of
// ending this program: SIGPIPE is held back on this thread for the write
// and a signal it raised is taken away.
ssize_t WriteWithoutSigpipe(int fd, std::string_view data)
{
    sigset_t pipeOnly;
    sigset_t before;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    const ssize_t n = write(fd, data.data(), data.size());
    const int error = errno;
    // A SIGPIPE already pending before the write is not this write's, so it is left for whoever it
    // belongs to.
    if (n < 0 && error == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec none{0, 0};
        // A zero timeout takes the pending signal without waiting.
        sigtimedwait(&pipeOnly, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // The mask and signal calls may change errno; callers test the write's own error.
    errno = error;
    return n;
}

} // namespace

PipedProcess::~PipedProcess()
{
    Stop();
}

SpawnResult PipedProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                                const std::map<std::string, std::string>& environment)
{
    // A new child replaces any earlier one, which is killed and reaped first.
    Stop();
    // Pipes, not a socket: a child may open /dev/stdin, which a socket
    // cannot be opened as.
    int input[2];
    int output[2];
    // O_CLOEXEC keeps the parent's ends out of the child; the dup2 copies onto 0 and 1 do not
    // carry the flag.
    if (pipe2(input, O_CLOEXEC) != 0)
        return SpawnResult::Failed;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return SpawnResult::Failed;
    }
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // A name given in `environment` drops the inherited entry, so an override of PATH yields
        // one PATH, not two.
        if (environment.count(text.substr(0, text.find('='))) == 0)
            env.push_back(text);
    }
    for (const auto& [name, value] : environment)
        env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group id 0 makes the child lead a group numbered by its own pid, which Stop kills with -pid.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int error = program.find('/') == std::string::npos
                          ? posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data())
                          : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Without closing the child's ends here, reading would never see end of file after the child
    // exits.
    close(input[0]);
    close(output[1]);
    if (error != 0) {
        close(input[1]);
        close(output[0]);
        return error == ENOENT ? SpawnResult::NotFound : SpawnResult::Failed;
    }
    m_pid = pid;
    m_input = input[1];
    m_output = output[0];
    fcntl(m_input, F_SETFL, fcntl(m_input, F_GETFL) | O_NONBLOCK);
    fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
    m_pending.clear();
    return SpawnResult::Started;
}

ExchangeResult PipedProcess::Exchange(std::string_view input, char delimiter, size_t count,
                                      std::chrono::milliseconds timeout, std::vector<std::string>& answers)
{
    answers.clear();
    if (m_pid <= 0)
        return ExchangeResult::Ended;
    const Clock::time_point deadline = Clock::now() + timeout;
    // With delimiter '\n' and count 2, pending "a\nb\nc" yields "a" and "b" and leaves "c"
    // pending.
    const auto takeAnswers = [&] {
        for (size_t end = m_pending.find(delimiter); end != std::string::npos && answers.size() < count;
             end = m_pending.find(delimiter)) {
            answers.push_back(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
        }
    };
    takeAnswers();
    size_t written = 0;
    char buffer[65536];
    while (answers.size() < count || written < input.size()) {
        // A negative descriptor is ignored by poll, so once all input is written only the output
        // is watched.
        pollfd watch[2] = {{m_output, POLLIN, 0}, {written < input.size() ? m_input : -1, POLLOUT, 0}};
        const int ready = poll(watch, 2, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the deadline passed; the stalled child is ended so its late answers cannot
        // mix into the next exchange.
        if (ready <= 0) {
            Stop();
            return ExchangeResult::TimedOut;
        }
        // POLLERR or POLLHUP also leads to a write, so the failure shows up as an error and ends
        // the exchange.
        if (watch[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t n = WriteWithoutSigpipe(m_input, input.substr(written));
            // EAGAIN means the pipe filled between poll and write; the loop just polls again.
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                Stop();
                return ExchangeResult::Ended;
            }
            if (n > 0)
                written += static_cast<size_t>(n);
        }
        if (watch[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = read(m_output, buffer, sizeof buffer);
            // Zero bytes read means the child closed its output.
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                Stop();
                return ExchangeResult::Ended;
            }
            if (n > 0) {
                m_pending.append(buffer, static_cast<size_t>(n));
                takeAnswers();
            }
        }
    }
    return ExchangeResult::Done;
}

void PipedProcess::Stop()
{
    // Closing the child's input first lets a child reading it see end of file.
    for (int* end : {&m_input, &m_output}) {
        if (*end >= 0)
            close(*end);
        *end = -1;
    }
    if (m_pid > 0) {
        kill(-m_pid, SIGKILL);
        // The pid alone is killed too, in case the group kill missed it.
        kill(m_pid, SIGKILL);
        int status = 0;
        // Reaping here leaves no zombie behind; EINTR only repeats the wait.
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    m_pending.clear();
}

} // namespace lingua::platform
