#pragma once
// A named pipe whose writer comes late: a reader that opens the pipe waits
// for it and then reads `text`; a reader that leaves pipes alone never sees
// it. So a test can tell "refused the pipe" from "read it", and one that
// would have waited forever ends.

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class LateFifoWriter {
public:
    LateFifoWriter(std::string path, std::string text) : m_path(std::move(path)), m_text(std::move(text))
    {
        m_made = mkfifo(m_path.c_str(), 0600) == 0;
        m_writer = std::thread([this] { WriteWhenReadersCome(); });
    }
    ~LateFifoWriter() { m_writer.join(); }
    LateFifoWriter(const LateFifoWriter&) = delete;
    LateFifoWriter& operator=(const LateFifoWriter&) = delete;

    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }

private:
    // Looks for a waiting reader for a second.
    void WriteWhenReadersCome()
    {
        // A reader that refuses the pipe may close it between our open and
        // write; that must end in EPIPE here, not in SIGPIPE for the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (m_made && std::chrono::steady_clock::now() < end) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, m_text.data(), m_text.size());
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string m_path;
    std::string m_text;
    bool m_made = false;
    std::thread m_writer;
};
