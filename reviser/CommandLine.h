#pragma once
// What LinguaPatch takes from its command line and its own file name.

#include <string>
#include <vector>

namespace lingua::reviser {

// True when "-silence" occurs anywhere in the command line, the program's
// own path included: case-sensitive, also inside another word.
bool IsSilent(int argc, const char* const* argv);

// The application name: the program file's name without folder and without
// its extension (the part from the last dot on).
std::string ApplicationName(const std::string& programPath);

// The console commands a maintainer can ask for instead of a run. Without
// one, the package runs; a word that is no option stops everything, since a
// mistyped look (--dryrun) must not become a run.
enum class ConsoleCommand {
    None,
    Help,   // --help
    Show,   // --show: what the package carries
    DryRun, // --dry-run [FOLDER...]: what a run would change
};

struct CommandLine {
    bool silent = false;
    ConsoleCommand command = ConsoleCommand::None;
    // With --dry-run: the words after it, each a folder (an exact
    // "-silence" is the switch, not a folder).
    std::vector<std::string> folders;
    // Set (with the command Help) when a word is no option, or the words ask
    // for two commands at once: the usage goes to standard error, the exit
    // code is 2, and nothing is scanned or written.
    std::string problem;
};

// Option words are matched whole and exactly: "--shows", "-h" or
// "--dry-run=yes" is no option but a problem. After --dry-run every word is a
// folder unless it begins with '-' (a folder named so is given as ./-name).
// --help wins over --show and --dry-run.
CommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace lingua::reviser
