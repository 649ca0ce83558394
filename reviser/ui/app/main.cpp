// LinguaPatch: revises an installation with the revisions carried in its own
// program file. With a display it shows the progress window; without one it
// works on the terminal, also when the display it names cannot be reached.
// --help, --show and --dry-run print on the terminal in any case.

#include "platform/DisplayConnection.h"
#include "platform/FileSizeLimit.h"
#include "platform/OpenFileLimit.h"
#include "platform/ProgramPath.h"
#include "reviser/CommandLine.h"
#include "reviser/ConsoleCommands.h"
#include "reviser/ConsoleFlowUi.h"
#include "reviser/ConsoleMain.h"
#include "reviser/ui/CLinguaPatchApp.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace lingua::reviser;
    // A file past `ulimit -f` is reported as not written, not a killed run.
    lingua::platform::ReportFileSizeLimitAsError();
    // Every folder holding a language file stays open from the walk to the save.
    lingua::platform::RaiseOpenFileLimit();
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.command != ConsoleCommand::None)
        return RunConsoleCommand(line, lingua::platform::ProgramFilePath(), std::cout, std::cerr);
    if (ShouldUseConsole([](const char* name) -> const char* { return std::getenv(name); },
                         lingua::platform::CanConnectToX11))
        return RunConsoleMode(line.silent);
    ui::CLinguaPatchApp app(argc, argv);
    return app.Run(line.silent);
}
