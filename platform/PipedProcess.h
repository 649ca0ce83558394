#pragma once
// A child process kept running to answer requests over its standard input
// and output: a text goes in, the answers come back, each ended by a
// delimiter byte. Every wait has a deadline, so a child that stalls or dies
// costs a timeout, never a hang; a child that stalls is ended with all the
// processes it started.

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/Process.h"

namespace lingua::platform {

enum class ExchangeResult {
    Done,
    TimedOut, // the child was ended
    Ended,    // the child had ended or closed its output
};

class PipedProcess {
public:
    PipedProcess() = default;
    ~PipedProcess();
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    // Starts `program` (looked up on PATH when it has no '/') in a process
    // group of its own, standard error discarded, `environment` added to
    // this process's environment.
    SpawnResult Start(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment = {});
    bool IsRunning() const { return m_pid > 0; }

    // Writes all of `input` and reads until `count` answers ended by
    // `delimiter` have come (answers read before count first), or `timeout`
    // has passed.
    ExchangeResult Exchange(std::string_view input, char delimiter, size_t count, std::chrono::milliseconds timeout,
                            std::vector<std::string>& answers);

    // Ends the child and everything it started, and reaps it.
    void Stop();

private:
    pid_t m_pid = -1;
    int m_input = -1;      // the child's standard input, our end
    int m_output = -1;     // the child's standard output, our end
    std::string m_pending; // read beyond the last answer handed out
};

} // namespace lingua::platform
