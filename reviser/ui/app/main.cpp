// LinguaPatch: revises an installation with the revisions carried in its own
// program file. With a display it shows the progress window; without one it
// works on the terminal, also when the display it names cannot be reached.

#include "platform/DisplayConnection.h"
#include "reviser/CommandLine.h"
#include "reviser/ConsoleFlowUi.h"
#include "reviser/ConsoleMain.h"
#include "reviser/ui/CLinguaPatchApp.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace lingua::reviser;
    const bool silent = IsSilent(argc, argv);
    if (ShouldUseConsole([](const char* name) -> const char* { return std::getenv(name); },
                         lingua::platform::CanConnectToX11))
        return RunConsoleMode(silent);
    CLinguaPatchApp app(argc, argv);
    return app.Run(silent);
}
