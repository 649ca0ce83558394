/*
 * Carries out the print-only console commands: Help prints usage, Show describes the package
 * attached to the program, and DryRun previews a run over the discovered folders or the folders
 * given. Every read failure goes through FormatError, which prints the escaped application name
 * with the format message and returns exit code 1. RunConsoleCommand checks for a parse problem
 * first and, if there is one, returns 2 with the usage on standard error. Only without a problem
 * does it dispatch on the command.
 */
#include "reviser/ConsoleCommands.h"

#include "reviser/DryRun.h"
#include "reviser/PackageDescription.h"
#include "reviser/PackageReader.h"
#include "reviser/PatchTexts.h"

#include <ostream>

namespace lingua::reviser {

namespace {

// The stated message for a package that cannot be read, as the console run
// prints it; `reason` adds a line when there is more to say.
int FormatError(const std::string& programPath, std::ostream& err, const std::string& reason = {})
{
    // The name comes from the program's path and is escaped by ShownText before printing, as the
    // problem text is in RunConsoleCommand.
    err << ShownText(ApplicationName(programPath)) << ": " << kFormatNotCorrect << '\n';
    if (!reason.empty())
        err << reason << '\n';
    err << std::flush;
    return 1;
}

int Show(const std::string& programPath, std::ostream& out, std::ostream& err)
{
    std::string document;
    std::string folderList;
    // ReadPackage fills both the revision document and the folder list; when it fails, nothing
    // further is tried.
    if (!ReadPackage(programPath, document, folderList))
        return FormatError(programPath, err);
    std::string text;
    std::string error;
    if (!DescribePackage(document, folderList, text, error))
        return FormatError(programPath, err, "The revision document does not parse: " + error);
    out << text << std::flush;
    return 0;
}

int DryRun(const std::vector<std::string>& givenFolders, const std::string& programPath, std::ostream& out,
           std::ostream& err)
{
    std::string document;
    std::string folderList;
    if (!ReadPackage(programPath, document, folderList))
        return FormatError(programPath, err);
    std::vector<TargetFolder> folders;
    // With no folders on the line, the package's folder list decides as a run would, while folders
    // that are given get an empty label.
    if (givenFolders.empty()) {
        folders = FindTargetFolders(folderList);
    } else {
        for (const std::string& path : givenFolders)
            folders.push_back({path, u""});
    }
    const DryRunResult result = DryRunRevisions(document, folders);
    // A document that does not parse yields no preview at all, because DryRunRevisions returns
    // before its folder loop.
    if (!result.parsed)
        return FormatError(programPath, err, "The revision document does not parse.");
    out << DryRunText(result) << std::flush;
    // A folder a run could not revise fully fails the look as it fails the run.
    for (const PreviewFolder& folder : result.folders)
        if (folder.problems.Any())
            return 1;
    // Exit 1 also when no folder was found, as ExitCode gives for a run that revised zero folders.
    return folders.empty() ? 1 : 0;
}

} // namespace

std::string HelpText(const std::string& programName)
{
    // programName is inserted as given; RunConsoleCommand passes in a name that ShownText has
    // already escaped.
    return "Usage: " + programName +
           " [-silence] [--show | --dry-run [FOLDER...] | --help]\n"
           "\n"
           "Without an option, applies the revised texts this package carries to the language files of\n"
           "every installation it finds (registry and folder list), reports the folders it updated and\n"
           "offers further folders. Without a display it works on the terminal.\n"
           "\n"
           "  --show       print what the package carries: every entry as English -> language: new text,\n"
           "               the number of entries and languages, and its folder list; nothing is scanned\n"
           "               or written\n"
           "  --dry-run    find the target folders as a run would (or take the FOLDERs given) and print\n"
           "               each language file a run would rewrite with the number of strings that would\n"
           "               change, and the entries that match nothing; nothing is written\n"
           "  --help       print this text\n"
           "  -silence     no report window and no question; works anywhere on the line\n"
           "\n"
           "A folder given after --dry-run that begins with '-' is written as ./-name.\n"
           "\n"
           "Exit code: 0 done; 1 the package cannot be read, no folder was found, or a folder or file\n"
           "could not be read or (not with --dry-run) written; 2 a word on the line is no option, or\n"
           "--show and --dry-run are given together (then nothing is scanned or written).\n";
}

int RunConsoleCommand(const CommandLine& line, const std::string& programPath, std::ostream& out, std::ostream& err)
{
    const std::string name = ShownText(ApplicationName(programPath));
    // The problem is checked before the command, since ParseCommandLine sets Help alongside it.
    // The usage then goes to standard error with exit 2, rather than to standard output with 0.
    if (!line.problem.empty()) {
        // The problem may quote any word of the line: shown escaped.
        err << name << ": " << ShownText(line.problem) << "\n\n" << HelpText(name) << std::flush;
        return 2;
    }
    switch (line.command) {
    case ConsoleCommand::Help:
        out << HelpText(name) << std::flush;
        return 0;
    case ConsoleCommand::Show:
        return Show(programPath, out, err);
    case ConsoleCommand::DryRun:
        return DryRun(line.folders, programPath, out, err);
    // None prints nothing and falls through to exit code 0.
    case ConsoleCommand::None:
        break;
    }
    return 0;
}

} // namespace lingua::reviser
