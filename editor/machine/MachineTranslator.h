#pragma once
// Machine suggestions for English UI strings: each text protected, sent to
// the pair's engine (one kept per pair), put back together, and offered only
// when it keeps every symbol of the English. A suggestion is a proposal: it
// never becomes a translation without the translator.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/machine/MachineEngine.h"

namespace lingua::editor::machine {

class MachineTranslator {
public:
    explicit MachineTranslator(EngineOptions options = {});
    // Waits for a warm-up still loading (bounded by the start timeout).
    ~MachineTranslator();
    MachineTranslator(const MachineTranslator&) = delete;
    MachineTranslator& operator=(const MachineTranslator&) = delete;

    // True when the pair's engine runs and is free: Suggest then answers in
    // milliseconds.
    bool Ready(const std::string& mode);
    // Starts the pair's engine on a thread of its own, so a window never
    // waits for it to load; once per pair until it fails. A failure's notice
    // is kept for TakeNotice.
    void WarmUp(const std::string& mode);
    // The notice of a failed warm-up, once.
    std::string TakeNotice();

    // For each English text, its suggestion, or none when there is nothing
    // to translate, the engine changed nothing or a symbol was not kept.
    // False with `notice` when the engine failed (then every one is none).
    bool Suggest(const std::string& mode, const std::vector<std::string>& english,
                 std::vector<std::optional<std::string>>& suggestions, std::string& notice);

private:
    MachineEngine& EngineFor(const std::string& mode);

    EngineOptions m_options;
    std::mutex m_mutex; // guards the map; each engine guards itself
    std::map<std::string, std::unique_ptr<MachineEngine>> m_engines;
    std::map<std::string, std::thread> m_warmUps;
    std::string m_notice;
};

} // namespace lingua::editor::machine
