#include "reviser/ui/CLinguaPatchApp.h"

#include "platform/ProgramPath.h"
#include "reviser/ReviserCore.h"
#include "reviser/ui/CLinguaPatchDlg.h"
#include "reviser/ui/PatchPrompts.h"
#include "reviser/ui/WindowFlowUi.h"

namespace lingua::reviser::ui {

CLinguaPatchApp::CLinguaPatchApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The progress window is hidden while the user browses for a folder; that
    // must not end the program.
    setQuitOnLastWindowClosed(false);
}

int CLinguaPatchApp::Run(bool silent)
{
    FlowOptions options;
    options.programPath = platform::ProgramFilePath();
    options.silent = silent;
    auto core = MakeReviserCore();
    QtPatchPrompts prompts;

    CLinguaPatchDlg dialog;
    WindowFlowUi ui(dialog, prompts);
    connect(&dialog, &QDialog::finished, this, &QCoreApplication::quit);
    // Not exec(): a modal loop would end when the flow hides the window.
    FlowResult result;
    dialog.Initialise(silent, [&options, &core, &ui, &result] { result = RunMainFlow(options, *core, ui); });
    dialog.show();
    exec();
    dialog.WaitForFlow();
    return ExitCode(result);
}

} // namespace lingua::reviser::ui
