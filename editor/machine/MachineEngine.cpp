/*
 * Drives one long-lived translation process per mode. Translate holds the mutex for a whole
 * request and starts the process lazily through Start; when no command is configured,
 * PipelineCommand builds one from the mode file. Each text is sent with a sequence block in front
 * and a NUL after it, and the NUL-ended answers are read against one deadline and must start with
 * their block. Any failure stops the process, so the next Translate starts it again, and m_warm
 * selects the long start timeout until a full set of answers has come back. m_sequence keeps
 * rising across requests, so an answer left over from an earlier request cannot match.
 */
#include "editor/machine/MachineEngine.h"

#include <algorithm>

namespace lingua::editor::machine {

namespace {

// Appended after the real texts; answers whose first non-space text is this block are dropped.
constexpr const char* kPusher = "[lp]";
constexpr int kPushers = 4;

// The block each text starts with: number 7 gives "[lq7]", a bracketed block that the stream
// format passes through as a blank.
std::string SequenceBlock(unsigned long number)
{
    return "[lq" + std::to_string(number) + "]";
}

} // namespace

MachineEngine::MachineEngine(std::string mode, EngineOptions options)
    : m_mode(std::move(mode)), m_options(std::move(options))
{}

bool MachineEngine::Ready()
{
    // try_to_lock: while a request holds the engine, Ready returns false at once instead of
    // waiting.
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    return lock.owns_lock() && m_warm && m_process.IsRunning();
}

bool MachineEngine::PipelineCommand(std::vector<std::string>& command, std::string& notice)
{
    // Only a pair's own name reaches the mode tool: letters, digits, '-', '_'.
    const bool plainName =
        !m_mode.empty() && m_mode.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
    platform::PipedProcess tool;
    std::vector<std::string> lines;
    // The mode tool prints the pipeline as one shell line, and a line without '|' is not taken as
    // a pipeline. A bad name, a missing tool or no answer within 10 s all give the same notice.
    if (!plainName ||
        tool.Start("apertium-wblank-mode", {"-z", m_options.modesFolder + "/" + m_mode + ".mode"}) !=
            platform::SpawnResult::Started ||
        tool.Exchange({}, '\n', 1, std::chrono::milliseconds(10000), lines) != platform::ExchangeResult::Done ||
        lines.front().find('|') == std::string::npos) {
        notice = "The machine translation engine for " + m_mode + " is not installed (apertium).";
        return false;
    }
    // $1: no marks on unknown words at generation; $2: the tagger's options.
    command = {"/bin/bash", "-c", lines.front(), "apertium-pipeline", "-n", ""};
    return true;
}

bool MachineEngine::Start(std::string& notice)
{
    std::vector<std::string> command = m_options.command;
    if (command.empty() && !PipelineCommand(command, notice))
        return false;
    // command.front() is the program and the rest are its arguments; the engine runs with the
    // locale forced to C.UTF-8.
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    const platform::SpawnResult started = m_process.Start(command.front(), arguments, {{"LC_ALL", "C.UTF-8"}});
    if (started == platform::SpawnResult::Started) {
        // A fresh process has not loaded its data yet, so the next request waits up to
        // startTimeout.
        m_warm = false;
        return true;
    }
    notice = started == platform::SpawnResult::NotFound
                 ? "The machine translation engine (" + command.front() + ") is not installed."
                 : "The machine translation engine (" + command.front() + ") could not be started.";
    return false;
}

bool MachineEngine::Translate(const std::vector<std::string>& streams, std::vector<std::string>& answers,
                              std::string& notice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    answers.clear();
    // An empty request never starts the engine.
    if (streams.empty())
        return true;
    if (!m_process.IsRunning() && !Start(notice))
        return false;
    // The sequence number of streams[0], used below to check each answer's block.
    const unsigned long first = m_sequence;
    std::string input;
    for (const std::string& stream : streams) {
        input += SequenceBlock(m_sequence++) + stream;
        input += '\0';
    }
    // Some stages hold the last few texts back until more input comes: a few
    // empty texts behind them push them out; their answers are skipped.
    for (int i = 0; i < kPushers; ++i) {
        input += kPusher;
        input += '\0';
    }
    // One deadline for the whole request: warm, with 10 texts, 3000 ms + 20 ms × 10 = 3200 ms,
    // shared by every Exchange round.
    const auto timeout =
        (m_warm ? m_options.timeout : m_options.startTimeout) + m_options.perText * static_cast<long>(streams.size());
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> raw;
    platform::ExchangeResult result = platform::ExchangeResult::Done;
    // Exchange may return fewer answers than asked for; the loop asks again for the rest with the
    // time left, sending the input only in the first round.
    while (raw.size() < streams.size() && result == platform::ExchangeResult::Done) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        std::vector<std::string> part;
        result = m_process.Exchange(input, '\0', streams.size() - raw.size(),
                                    std::max(left, std::chrono::milliseconds(0)), part);
        input.clear();
        // An answer is kept unless kPusher is its first non-space text.
        for (std::string& answer : part)
            if (answer.find(kPusher) != answer.find_first_not_of(' ') || answer.find(kPusher) == std::string::npos)
                raw.push_back(std::move(answer));
    }
    // A timeout or a process that ended is stopped, so the next request starts a new one.
    if (result != platform::ExchangeResult::Done) {
        m_process.Stop();
        notice = result == platform::ExchangeResult::TimedOut
                     ? "The machine translation engine (" + m_mode + ") did not answer in time."
                     : "The machine translation engine (" + m_mode + ") stopped.";
        return false;
    }
    m_warm = true;
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string block = SequenceBlock(first + i);
        const size_t at = raw[i].find(block);
        // The block must be the answer's first non-space text; leading spaces are allowed, and
        // everything after the block is the translation.
        if (at == std::string::npos || raw[i].find_first_not_of(" ", 0) != at) {
            m_process.Stop(); // out of step: start afresh next time
            answers.clear();
            notice = "The machine translation engine (" + m_mode + ") answered out of order.";
            return false;
        }
        answers.push_back(raw[i].substr(at + block.size()));
    }
    return true;
}

} // namespace lingua::editor::machine
