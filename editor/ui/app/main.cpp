// LinguaDesk: works on the installation given on the command line, else on
// the folder it stands in, else on one the user picks.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/Installation.h"
#include "editor/english/EnglishTracker.h"
#include "editor/headless/HeadlessRequest.h"
#include "editor/headless/HeadlessRun.h"
#include "editor/journal/EditJournal.h"
#include "editor/output/embedded/EmbeddedPatchImage.h"
#include "editor/ui/CLinguaDeskApp.h"
#include "editor/ui/DisplayCheck.h"
#include "editor/ui/InstallationChoice.h"
#include "editor/ui/UserSettings.h"
#include "platform/DisplayConnection.h"
#include "platform/Process.h"
#include "platform/ProgramPath.h"
#include "platform/SystemLanguage.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::headless;
using namespace lingua::editor::output::embedded;
using namespace lingua::editor::ui;

int main(int argc, char** argv)
{
    // Drops the program name, so the argument readers see only the user's arguments.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string programFolder = lingua::platform::ProgramFolder();
    // A view over the embedded bytes that the headless and the windowed paths both hand on as they
    // are.
    const std::string_view patchImage(reinterpret_cast<const char*>(EmbeddedPatchImage()), EmbeddedPatchImageSize());

    // The modes without a window need no display and start no QApplication.
    const HeadlessRequest headless = ReadHeadlessRequest(arguments);
    // A non-empty problem means the arguments named a headless mode wrongly; exit code 2 marks a
    // usage error, as in the windowed Usage case below.
    if (!headless.problem.empty()) {
        std::fprintf(stderr, "LinguaDesk: not understood: %s\n%s%s", headless.problem.c_str(), UsageText(),
                     HeadlessUsage());
        return 2;
    }
    if (headless.mode != HeadlessRequest::Mode::None) {
        HeadlessSetting setting;
        // An empty resolved folder means it cannot be opened; that is reported with exit code 1
        // before anything runs.
        setting.folder = lingua::platform::ResolvedFolder(headless.folder);
        if (setting.folder.empty()) {
            std::fprintf(stderr, "LinguaDesk: the folder %s cannot be opened\n", headless.folder.c_str());
            return 1;
        }
        setting.sharedDataFolder = lingua::platform::SharedDataFolder(programFolder, "linguadesk");
        setting.patchImage = patchImage;
        setting.systemLanguageId = lingua::platform::SystemDefaultLanguageId();
        // RunHeadless's result becomes the exit code; its output goes to standard output and its
        // errors to standard error.
        return RunHeadless(headless, setting, std::cout, std::cerr);
    }

    // Reached only when no headless mode was asked for.
    const StartRequest request = ReadStartRequest(arguments, programFolder);
    if (request.kind == StartRequest::Kind::Help) {
        std::fputs(UsageText(), stdout);
        std::fputs(HeadlessUsage(), stdout);
        return 0;
    }
    if (request.kind == StartRequest::Kind::Usage) {
        std::fprintf(stderr, "LinguaDesk: not understood: %s\n%s%s", request.problem.c_str(), UsageText(),
                     HeadlessUsage());
        return 2;
    }

    // Checked before QApplication is created, because the display check must decide whether a
    // window can be shown at all. Variables are looked up with std::getenv, and the X display is
    // tried with CanConnectToX11.
    const std::string problem = lingua::editor::ui::DisplayProblem([](const char* name) { return std::getenv(name); },
                                                                   lingua::platform::CanConnectToX11);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }

    lingua::platform::RestoreChildExitReporting();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LinguaDesk"));

    // An empty answer means no installation folder was settled on.
    const std::string folder = ChooseInstallation(request);
    // Exits with 1 only when the requested installation was Missing, and with 0 otherwise.
    if (folder.empty())
        return request.kind == StartRequest::Kind::Missing ? 1 : 0;

    // The context keeps only languageMemory's address, so languageMemory must outlive app; both
    // live until main returns.
    UserLanguageMemory languageMemory;
    AppContext context;
    context.patchImage = patchImage;
    context.sharedDataFolder = lingua::platform::SharedDataFolder(programFolder, "linguadesk");
    context.userLanguageMemory = &languageMemory;
    CLinguaDeskApp app(context, folder, lingua::platform::SystemDefaultLanguageId());
    app.SetJournalFolder(lingua::editor::journal::CEditJournal::DefaultFolder());
    app.SetEnglishFolder(lingua::editor::english::EnglishTracker::DefaultFolder());
    // InitInstance's result becomes the process's exit code.
    return app.InitInstance();
}
