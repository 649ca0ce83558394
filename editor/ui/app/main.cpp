// LinguaDesk: works on the installation folder it stands in.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "editor/catalogue/AppContext.h"
#include "editor/output/embedded/EmbeddedPatchImage.h"
#include "editor/ui/CLinguaDeskApp.h"
#include "editor/ui/DisplayCheck.h"
#include "platform/DisplayConnection.h"
#include "platform/Process.h"
#include "platform/ProgramPath.h"
#include "platform/SystemLanguage.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::output::embedded;
using namespace lingua::editor::ui;

int main(int argc, char** argv)
{
    const std::string problem = lingua::editor::ui::DisplayProblem([](const char* name) { return std::getenv(name); },
                                                                   lingua::platform::CanConnectToX11);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }

    lingua::platform::RestoreChildExitReporting();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LinguaDesk"));

    AppContext context;
    context.patchImage =
        std::string_view(reinterpret_cast<const char*>(EmbeddedPatchImage()), EmbeddedPatchImageSize());
    CLinguaDeskApp app(context, lingua::platform::ProgramFolder(), lingua::platform::SystemDefaultLanguageId());
    return app.InitInstance();
}
