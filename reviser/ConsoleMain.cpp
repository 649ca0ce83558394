/*
 * Builds the console flow from the real program path, the standard streams and the reviser core;
 * questions are asked only when the run is not silent and standard input is a terminal.
 */
#include "reviser/ConsoleMain.h"

#include "platform/ProgramPath.h"
#include "platform/Terminal.h"
#include "reviser/ConsoleFlowUi.h"
#include "reviser/ReviserCore.h"

#include <iostream>

namespace lingua::reviser {

int RunConsoleMode(bool silent)
{
    FlowOptions options;
    options.programPath = platform::ProgramFilePath();
    options.silent = silent;
    const bool interactive = !silent && platform::StandardInputIsTerminal();
    ConsoleFlowUi ui(std::cout, std::cerr, std::cin, interactive);
    auto core = MakeReviserCore();
    return RunConsoleFlow(options, *core, ui);
}

} // namespace lingua::reviser
