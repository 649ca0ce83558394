/*
 * Turns argv into a CommandLine. The silence switch is found by a substring search over every
 * argument, the program path included, and each later word is matched whole against the option
 * names. The first word that is no option wins over any command and turns the result into Help
 * with a problem text. Giving --show together with --dry-run does the same. ApplicationName strips
 * the folder and the last extension from a path for messages.
 */
#include "reviser/CommandLine.h"

#include <cstring>
#include <optional>

namespace lingua::reviser {

namespace {

constexpr char kSilenceSwitch[] = "-silence";
constexpr char kHelpOption[] = "--help";
constexpr char kShowOption[] = "--show";
constexpr char kDryRunOption[] = "--dry-run";

} // namespace

bool IsSilent(int argc, const char* const* argv)
{
    // The switch holds no blank, so testing each argument on its own finds
    // exactly what a search of the whole joined command line would find.
    for (int i = 0; i < argc; ++i)
        if (argv[i] && std::strstr(argv[i], kSilenceSwitch))
            return true;
    return false;
}

std::string ApplicationName(const std::string& programPath)
{
    const auto slash = programPath.find_last_of('/');
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const auto dot = name.rfind('.');
    // The dot > 0 test keeps a name whose only dot leads it, such as ".patch", whole;
    // "tool.run.bin" becomes "tool.run".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    line.silent = IsSilent(argc, argv);
    bool help = false;
    bool show = false;
    bool dryRun = false;
    std::optional<std::string> unknown;
    // Starts at 1 to skip the program path, which IsSilent still searched.
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            continue;
        // Folders are taken only after --dry-run has been seen: with "a --dry-run" the word "a" is
        // the unknown word, while with "--dry-run a" it is a folder.
        const std::string word = argv[i];
        if (word == kHelpOption)
            help = true;
        else if (word == kShowOption)
            show = true;
        else if (word == kDryRunOption)
            dryRun = true;
        else if (word == kSilenceSwitch)
            continue;
        else if (dryRun && !word.empty() && word.front() != '-')
            line.folders.push_back(word);
        else if (!unknown)
            unknown = word;
    }
    // Only the first unknown word is kept and quoted, and it overrides --help as well.
    if (unknown) {
        line.command = ConsoleCommand::Help;
        line.problem = "unknown option \"" + *unknown + "\"";
    } else if (help)
        line.command = ConsoleCommand::Help;
    else if (show && dryRun) {
        // Never a run: the maintainer asked to look, not to change.
        line.command = ConsoleCommand::Help;
        line.problem = std::string(kShowOption) + " and " + kDryRunOption + " cannot be used together.";
    } else if (show)
        line.command = ConsoleCommand::Show;
    else if (dryRun)
        line.command = ConsoleCommand::DryRun;
    return line;
}

} // namespace lingua::reviser
