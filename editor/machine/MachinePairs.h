#pragma once
// Which language pairs the installed engine offers from English: one mode
// file per pair in Apertium's modes folder ("eng-spa.mode"), added by
// installing the pair's package.

#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::machine {

constexpr const char* kApertiumModes = "/usr/share/apertium/modes";

struct MachinePair {
    std::string mode;   // "eng-spa": what the engine is started with
    std::string target; // the language the mode names: "spa", "gl"
};

// The pairs from English (mode names "eng-X" or "en-X", no variants), in
// name order; none when the folder is missing.
std::vector<MachinePair> InstalledPairs(const std::string& modesFolder = kApertiumModes);

// The mode for a language, given as a language file's code ("ES"), an ISO
// code ("es", "spa") or a locale name ("es_ES"); empty when no pair serves it.
std::string ModeFor(const std::vector<MachinePair>& pairs, std::string_view language);

} // namespace lingua::editor::machine
