// How long a machine suggestion takes with the installed engine: the first
// one (the engine loads its data), one string at a time once it runs (what
// the edit dialog asks for), and a batch (what pre-translation would send).
//
//   lingua_machine_bench [language] [rounds]     (default: es 50)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "editor/machine/MachinePairs.h"
#include "editor/machine/MachineTranslator.h"

using namespace lingua::editor::machine;
using Clock = std::chrono::steady_clock;

namespace {

// Elapsed time as fractional milliseconds, so runs under one millisecond still show.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Short interface strings with printf placeholders, markup and '&' accelerators, the kinds of text
// the edit dialog sends.
const char* const kStrings[] = {
    "Open File...",
    "Save changes to %s?",
    "%d items selected",
    "Cannot open %s.",
    "&Print the document",
    "Please wait...",
    "Delete the folder",
    "Connection to %s lost",
    "<b>Error</b> while reading %s",
    "Copy %d files to %s",
    "Settings",
    "E&xit",
};

} // namespace

int main(int argc, char** argv)
{
    // The language defaults to es and the rounds to 50. atoi gives 0 for non-numeric text, which
    // max raises to 1.
    const std::string language = argc > 1 ? argv[1] : "es";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    // An empty mode means no installed pair from English to the language, and the program ends
    // with status 1.
    const std::string mode = ModeFor(InstalledPairs(), language);
    if (mode.empty()) {
        std::printf("no installed engine pair from English to %s\n", language.c_str());
        return 1;
    }
    MachineTranslator translator;
    std::vector<std::optional<std::string>> suggestions;
    std::string notice;

    // The first call is timed on its own because it includes the engine starting up.
    auto start = Clock::now();
    if (!translator.Suggest(mode, {"Open file"}, suggestions, notice)) {
        std::printf("%s\n", notice.c_str());
        return 1;
    }
    std::printf("%s: first suggestion (engine start) %.0f ms\n", mode.c_str(), MillisecondsSince(start));

    std::vector<double> times;
    // Records one timing per string per round: 50 rounds of 12 strings give 600 timings.
    for (int round = 0; round < rounds; ++round) {
        for (const char* text : kStrings) {
            start = Clock::now();
            if (!translator.Suggest(mode, {text}, suggestions, notice)) {
                std::printf("%s\n", notice.c_str());
                return 1;
            }
            times.push_back(MillisecondsSince(start));
        }
    }
    // With 600 sorted timings the median is index 300 and the 95th percentile is index 570. At
    // least one timing exists, because rounds is at least 1.
    std::sort(times.begin(), times.end());
    std::printf("warm suggestion, one string: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms (%zu)\n",
                times[times.size() / 2], times[times.size() * 95 / 100], times.back(), times.size());

    std::vector<std::string> batch;
    // 100 rounds of 12 strings give a batch of 1,200. The round suffix makes every text in the
    // batch distinct.
    for (int round = 0; round < 100; ++round)
        for (const char* text : kStrings)
            batch.push_back(std::string(text) + " " + std::to_string(round));
    start = Clock::now();
    if (!translator.Suggest(mode, batch, suggestions, notice)) {
        std::printf("%s\n", notice.c_str());
        return 1;
    }
    const double batchMs = MillisecondsSince(start);
    // An empty optional marks a string the engine offered no suggestion for, so this counts only
    // real suggestions.
    const auto offered =
        std::count_if(suggestions.begin(), suggestions.end(), [](const auto& s) { return s.has_value(); });
    std::printf("batch of %zu strings: %.0f ms (%.2f ms a string), %ld offered\n", batch.size(), batchMs,
                batchMs / static_cast<double>(batch.size()), static_cast<long>(offered));
    return 0;
}
