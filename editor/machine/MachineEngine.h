#pragma once
// One engine process per language pair, kept running (Apertium's pipeline
// in null-flush mode: every text ends with a NUL byte, and so does its
// translation). Each text carries a numbered block the answer must start
// with, so two texts can never merge unnoticed. Every wait has a deadline:
// an engine that is missing, ends or stalls gives a notice, never a hang,
// and is started again on the next request.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "editor/machine/MachinePairs.h"
#include "platform/PipedProcess.h"

namespace lingua::editor::machine {

struct EngineOptions {
    // The engine's command line; empty: the pair's Apertium pipeline from the
    // modes folder, every stage in null-flush mode (the `apertium` script's
    // own wrapping holds answers back until more input comes).
    std::vector<std::string> command;
    std::string modesFolder = kApertiumModes;
    // The first answer waits for the engine to load its data.
    std::chrono::milliseconds startTimeout{30000};
    // Later answers: this much, plus `perText` for each text of a request.
    std::chrono::milliseconds timeout{3000};
    std::chrono::milliseconds perText{20};
};

class MachineEngine {
public:
    MachineEngine(std::string mode, EngineOptions options);

    // `streams[i]` in the engine's stream format; `answers[i]` its
    // translation. False with `notice` set when the engine failed; the
    // answers are then empty.
    bool Translate(const std::vector<std::string>& streams, std::vector<std::string>& answers, std::string& notice);

    const std::string& Mode() const { return m_mode; }

    // True when the engine has answered and is free now: a request then
    // takes milliseconds, not the seconds of loading.
    bool Ready();

private:
    bool Start(std::string& notice);
    // The pipeline the pair's mode file describes, with -z on every stage.
    bool PipelineCommand(std::vector<std::string>& command, std::string& notice);

    std::string m_mode;
    EngineOptions m_options;
    std::mutex m_mutex; // one request at a time on the one process
    platform::PipedProcess m_process;
    bool m_warm = false;
    unsigned long m_sequence = 0;
};

} // namespace lingua::editor::machine
