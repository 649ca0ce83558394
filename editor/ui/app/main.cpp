// LinguaDesk: works on the installation given on the command line, else on
// the folder it stands in, else on one the user picks.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/Installation.h"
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
using namespace lingua::editor::output::embedded;
using namespace lingua::editor::ui;

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string programFolder = lingua::platform::ProgramFolder();
    const StartRequest request = ReadStartRequest(arguments, programFolder);
    if (request.kind == StartRequest::Kind::Help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (request.kind == StartRequest::Kind::Usage) {
        std::fprintf(stderr, "LinguaDesk: not understood: %s\n%s", request.problem.c_str(), UsageText());
        return 2;
    }

    const std::string problem = lingua::editor::ui::DisplayProblem([](const char* name) { return std::getenv(name); },
                                                                   lingua::platform::CanConnectToX11);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }

    lingua::platform::RestoreChildExitReporting();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LinguaDesk"));

    const std::string folder = ChooseInstallation(request);
    if (folder.empty())
        return request.kind == StartRequest::Kind::Missing ? 1 : 0;

    UserLanguageMemory languageMemory;
    AppContext context;
    context.patchImage =
        std::string_view(reinterpret_cast<const char*>(EmbeddedPatchImage()), EmbeddedPatchImageSize());
    context.sharedDataFolder = lingua::platform::SharedDataFolder(programFolder, "linguadesk");
    context.userLanguageMemory = &languageMemory;
    CLinguaDeskApp app(context, folder, lingua::platform::SystemDefaultLanguageId());
    app.SetJournalFolder(lingua::editor::journal::CEditJournal::DefaultFolder());
    return app.InitInstance();
}
