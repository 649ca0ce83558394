// The demo installation as the run command lays it out: an edit followed by
// Save revises its language files, and an exported package run in console
// mode revises a second copy of it.

#include <QSignalSpy>

#include <filesystem>
#include <fstream>

#include "common/TextCodec.h"
#include "editor/catalogue/LanguageScan.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/RevisionCommands.h"
#include "tests/e2e/EndToEndHelpers.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/editor/ui/OutputFixture.h"
#include "tests/support/ChildRun.h"
#include "tests/support/InstallationFiles.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

namespace fs = std::filesystem;
using lingua::editor::ui::RevisionCommands;

namespace {

// A copy of demo/ with the folder list the run command writes.
std::string CopyDemo(const std::string& folder)
{
    // Copies the whole demo tree, then writes the folder list naming that copy; the returned path
    // ends in '/' so callers append relative file names directly.
    fs::copy(LINGUA_SOURCE_DIR "/demo", folder, fs::copy_options::recursive);
    std::ofstream(folder + "/VxFolder.ini") << installation::FolderList({{"Quillmark demo", folder + "/"}});
    return folder + "/";
}

// The two language files of the demo that Save must revise; each is checked in both copies.
constexpr const char* kLanguageFiles[] = {"lang/Quillmark.xml", "plugins/export/lang/export.xml"};

TEST(DemoHandOff, SaveRevisesTheDemoAndAnExportedPackageASecondCopy)
{
    ScratchFolder temp;
    // weakly_canonical gives an absolute, normalized path, so `second` is spelled the same in the
    // registry and in the output searched at the end.
    const std::string first = CopyDemo(fs::weakly_canonical(temp.Root()).string() + "/first");
    const std::string second = CopyDemo(fs::weakly_canonical(temp.Root()).string() + "/second");
    desk_test::DialogSeams seams;

    AppContext context;
    context.patchImage = output_test::BuiltPatchImage();
    // InitLanguages must make JA current, as asserted next, because the edit and every file check
    // below look for JA elements.
    ASSERT_TRUE(InitLanguages(context, first, 0x0409));
    ASSERT_NE(context.currentLanguage, nullptr);
    ASSERT_EQ(context.currentLanguage->code, u"JA"); // [CONFIG] LANG of the demo
    ScanLanguageFiles(context.catalogue, first);
    context.catalogue.LoadLanguage("JA");

    // Lives to the end of the test, so the reviser started by Save sees no display and a registry
    // file the test never writes.
    end_to_end::ConsoleReviserEnvironment environment(temp.Root() + "/no-registry.reg");
    CLinguaDeskDlg window(context, first);
    window.show();
    end_to_end::EditFirstRow(window, QStringLiteral("Open"), QStringLiteral("開け"));
    // An ASSERT inside EditFirstRow only returns from the helper; this check ends the test as
    // well.
    if (::testing::Test::HasFatalFailure())
        return;

    RevisionCommands& commands = *window.RevisionCommands();
    QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
    // Save starts the reviser without waiting for it; the spy waits up to two minutes for
    // reviserFinished before the files are read.
    window.OnCommand(CLinguaDeskDlg::IDC_SAVE);
    ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";
    // The first copy must now hold the new JA text and the second must not, so only the later
    // package run can be what changes the second.
    for (const char* file : kLanguageFiles) {
        EXPECT_NE(ReadBytes(first + file).find("<JA>開け</JA>"), std::string::npos) << file;
        EXPECT_EQ(ReadBytes(second + file).find("開け"), std::string::npos) << file;
    }

    // Export to file, then run the package where the registry names the second copy.
    const std::string package = temp.Root() + "/LPatch";
    // Supplies the file name the export would otherwise ask for, so ID_EXPORT_FILE writes the
    // package to `package`.
    lingua::editor::ui::FileDialogs::SetNextFileName(QString::fromStdString(package));
    window.OnCommand(CLinguaDeskDlg::ID_EXPORT_FILE);
    ASSERT_TRUE(fs::exists(package));
    const std::string registry = temp.Root() + "/registry.reg";
    // The registry names the program path inside the second copy; LINGUA_REGISTRY_FILE below
    // points the package at this file.
    std::ofstream(registry) << installation::RegistryFile({{"Quillmark copy", second + "Quillmark"}});
    // Display variables are removed for the child and stdin comes from /dev/null, so the package
    // runs as a console program.
    const ChildResult run = RunChild(package, {}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
                                     {{"LINGUA_REGISTRY_FILE", registry}}, temp.Root());
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // The package's output must name the second copy's folder, showing it took the installation
    // from the registry.
    EXPECT_NE(run.out.find(second), std::string::npos) << run.out;
    for (const char* file : kLanguageFiles)
        EXPECT_NE(ReadBytes(second + file).find("<JA>開け</JA>"), std::string::npos) << file;
}

} // namespace
