// LinguaPatch end to end: a package made from the built program by the
// package writer revises a fixture installation when run without a display.

#include "editor/output/ReviserPackageWriter.h"
#include "platform/FolderLock.h"
#include "tests/support/ChildRun.h"
#include "tests/support/InstallationFiles.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lingua::editor::output;
using installation::FolderList;

namespace fs = std::filesystem;

namespace {

const std::string kPatchProgram = std::string(LINGUA_BIN_DIR) + "/LinguaPatch";

// Every file below `root` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[entry.path().string()] = ReadBytes(entry.path().string());
    return files;
}

// Every entry below `root` (folders too) with its modification and change time.
std::map<std::string, std::pair<long long, long long>> ModificationTimes(const std::string& root)
{
    std::map<std::string, std::pair<long long, long long>> times;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        times[entry.path().string()] = {info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                                        info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
    }
    return times;
}

const char kRevisionDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Revision>\n"
    "    <IDS_1>\n"
    "        <EN>Close</EN>\n"
    "        <EN2>Close window</EN2>\n"
    "        <DE>Fenster schlie\xc3\x9f"
    "en</DE>\n"
    "    </IDS_1>\n"
    "    <IDS_2>\n"
    "        <EN>Open</EN>\n"
    "        <JA>\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe3\x82\x92\xe9\x96\x8b\xe3\x81\x8f</JA>\n"
    "    </IDS_2>\n"
    "</Revision>\n";
#define JA_OPEN_NEW "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe3\x82\x92\xe9\x96\x8b\xe3\x81\x8f"

// With a byte-order mark; two strings keyed Open (one with a JA text, one
// without) and one keyed Close.
const char kStringsXml[] =
    "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Strings>\n"
    "    <IDS_OPEN>\n"
    "        <EN>Open</EN>\n"
    "        <JA>\xe9\x96\x8b\xe3\x81\x8f</JA>\n"
    "        <DE>\xc3\x96"
    "ffnen</DE>\n"
    "    </IDS_OPEN>\n"
    "    <IDS_CLOSE>\n"
    "        <EN>Close</EN>\n"
    "        <JA>\xe9\x96\x89\xe3\x81\x98\xe3\x82\x8b</JA>\n"
    "    </IDS_CLOSE>\n"
    "    <IDS_MENU_OPEN>\n"
    "        <EN>Open</EN>\n"
    "    </IDS_MENU_OPEN>\n"
    "</Strings>\n";
const char kStringsXmlRevised[] =
    "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
    "<Strings>\r\n"
    "    <IDS_OPEN>\r\n"
    "        <EN>Open</EN>\r\n"
    "        <DE>\xc3\x96"
    "ffnen</DE>\r\n"
    "        <JA>" JA_OPEN_NEW
    "</JA>\r\n"
    "    </IDS_OPEN>\r\n"
    "    <IDS_CLOSE>\r\n"
    "        <JA>\xe9\x96\x89\xe3\x81\x98\xe3\x82\x8b</JA>\r\n"
    "        <EN>Close window</EN>\r\n"
    "        <DE>Fenster schlie\xc3\x9f"
    "en</DE>\r\n"
    "    </IDS_CLOSE>\r\n"
    "    <IDS_MENU_OPEN>\r\n"
    "        <EN>Open</EN>\r\n"
    "        <JA>" JA_OPEN_NEW
    "</JA>\r\n"
    "    </IDS_MENU_OPEN>\r\n"
    "</Strings>\r\n";

// No byte-order mark, no declaration, compact layout.
const char kPluginXml[] = "<Plugin>\n  <IDS_P_OPEN><EN>Open</EN><FR>Ouvrir</FR></IDS_P_OPEN>\n</Plugin>\n";
const char kPluginXmlRevised[] =
    "<Plugin>\r\n"
    "    <IDS_P_OPEN>\r\n"
    "        <EN>Open</EN>\r\n"
    "        <FR>Ouvrir</FR>\r\n"
    "        <JA>" JA_OPEN_NEW
    "</JA>\r\n"
    "    </IDS_P_OPEN>\r\n"
    "</Plugin>\r\n";

// A language file that nothing in the document matches.
const char kMenusXml[] = "<?xml version=\"1.0\"?>\n<Menus>\n  <IDS_SAVE><EN>Save</EN></IDS_SAVE>\n</Menus>\n";

class LinguaPatchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.Root().empty());
        root = temp.Root();
        ASSERT_TRUE(fs::exists(kPatchProgram)) << kPatchProgram;
    }

    void WriteRegistry(const std::vector<installation::Target>& installPaths)
    {
        temp.Write("registry.reg", installation::RegistryFile(installPaths));
    }

    // Packs the document with desk/VxFolder.ini behind the built LinguaPatch.
    std::string MakePackage(const std::string& folderList, const std::string& document = kRevisionDocument,
                            const std::string& name = "LPatch")
    {
        temp.Write("desk/VxFolder.ini", folderList);
        const std::string package = root + "/desk/" + name;
        EXPECT_TRUE(WriteReviserPackageFromImageFile(package, kPatchProgram, document, root + "/desk"));
        return package;
    }

    StartedChild StartConsole(const std::string& program, const std::vector<std::string>& arguments)
    {
        return StartChild(program, arguments, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                          {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}, {"WINDIR", root + "/windows"}}, root);
    }

    ChildResult RunConsole(const std::string& program, const std::vector<std::string>& arguments)
    {
        return FinishChild(StartConsole(program, arguments));
    }

    ScratchFolder temp;
    std::string root;
};

} // namespace

TEST_F(LinguaPatchEndToEnd, PackageRevisesRegistryAndFolderListInstallations)
{
    WriteRegistry({{"Main", root + "/inst1/Quill.bin"}});
    temp.Write("inst1/lang/strings.xml", kStringsXml);
    temp.Write("inst1/lang/menus.xml", kMenusXml);
    temp.Write("inst1/readme.txt", "Open\n");
    temp.Write("inst2/plug.xml", kPluginXml);
    temp.Write("outside/strings.xml", kStringsXml); // not a target folder
    const std::string package = MakePackage(FolderList({{"Plugins", root + "/inst2/"}}));
    auto before = Snapshot(root);

    const ChildResult run = RunConsole(package, {"-silence"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Main: " + root + "/inst1/\nPlugins: " + root + "/inst2/\n" + "Updated:\nMain:\n" + root +
                           "/inst1/\n\nPlugins:\n" + root +
                           "/inst2/\n\nTotals: 2 folders, 2 files written, 4 strings changed, 0 files could not be "
                           "written\n");

    EXPECT_EQ(ReadBytes(root + "/inst1/lang/strings.xml"), kStringsXmlRevised);
    EXPECT_EQ(ReadBytes(root + "/inst2/plug.xml"), kPluginXmlRevised);
    auto after = Snapshot(root);
    before.erase(root + "/inst1/lang/strings.xml");
    before.erase(root + "/inst2/plug.xml");
    after.erase(root + "/inst1/lang/strings.xml");
    after.erase(root + "/inst2/plug.xml");
    EXPECT_EQ(after, before); // untouched files keep their bytes, nothing new appears
}

TEST_F(LinguaPatchEndToEnd, FileThatCannotBeWrittenIsReportedWithItsReasonAndFailsTheRun)
{
    WriteRegistry({});
    // The writer puts the new bytes into a temporary sibling with a longer
    // name first; at the longest allowed name that cannot be created, even
    // for root, so the file stays unwritable.
    const std::string longName = std::string(251, 'l') + ".xml";
    temp.Write("inst/" + longName, kPluginXml);
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"", root + "/inst/"}}));

    // The console and the window decide the exit code alike.
    struct Mode {
        const char* name;
        std::vector<std::string> cleared;
        std::map<std::string, std::string> set;
    };
    const Mode modes[] = {
        {"console", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}},
        {"window", {"DISPLAY", "WAYLAND_DISPLAY"}, {{"QT_QPA_PLATFORM", "offscreen"}}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        std::map<std::string, std::string> set = mode.set;
        set["LINGUA_REGISTRY_FILE"] = root + "/registry.reg";
        const ChildResult run = RunChild(package, {"-silence"}, mode.cleared, set, root);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        if (std::string(mode.name) == "console") {
            EXPECT_EQ(run.out, root + "/inst/\nUpdated:\n" + root + "/inst/\nCould not be written: " + root + "/inst/" +
                                   longName +
                                   " (File name too long)\n\nTotals: 1 folder, 1 file written, 1 string changed, 1 "
                                   "file could not be written\n");
        }
        EXPECT_EQ(ReadBytes(root + "/inst/" + longName), kPluginXml);
        EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
        temp.Write("inst/plug.xml", kPluginXml);
    }
}

TEST_F(LinguaPatchEndToEnd, ProgramWithoutPackageSaysSoAndTouchesNothing)
{
    WriteRegistry({{"Main", root + "/inst1/"}});
    temp.Write("inst1/strings.xml", kStringsXml);
    const auto before = Snapshot(root);

    const ChildResult run = RunConsole(kPatchProgram, {"-silence"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("The format of the file is not correct."), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(root), before);
}

TEST_F(LinguaPatchEndToEnd, WindowedSilentRunRevisesAndEndsByItselfWithExitCode0)
{
    WriteRegistry({});
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"", root + "/inst/"}}));

    // Qt's offscreen platform: the progress window, without a display.
    const ChildResult run =
        RunChild(package, {"-silence"}, {"DISPLAY", "WAYLAND_DISPLAY"},
                 {{"QT_QPA_PLATFORM", "offscreen"}, {"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ""); // the window shows the progress; nothing is printed
    EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
}

TEST_F(LinguaPatchEndToEnd, DisplayThatCannotBeReachedFallsBackToTheConsole)
{
    WriteRegistry({});
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"", root + "/inst/"}}));

    // No X server listens on display 4711; Qt would abort there.
    const ChildResult run = RunChild(package, {}, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                     {{"DISPLAY", ":4711"}, {"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, root + "/inst/\nUpdated:\n" + root +
                           "/inst/\n\nTotals: 1 folder, 1 file written, 1 string changed, 0 files could not be "
                           "written\n");
    EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
}

TEST_F(LinguaPatchEndToEnd, ShowPrintsThePackageWithOrWithoutADisplayAndTouchesNothing)
{
    WriteRegistry({{"Main", root + "/inst1/"}});
    temp.Write("inst1/strings.xml", kStringsXml);
    const std::string package = MakePackage(FolderList({{"Plugins", "/opt/plugins/"}}));
    const auto before = Snapshot(root);
    const std::string expected =
        "Close \xE2\x86\x92 EN (new English): Close window\n"
        "Close \xE2\x86\x92 DE: Fenster schlie\xc3\x9f"
        "en\n"
        "Open \xE2\x86\x92 JA: " JA_OPEN_NEW
        "\n"
        "2 entries, 2 languages (DE, JA), 1 new English text\n"
        "Folder list:\n    [AP1]\n    Name=Plugins\n    Path=/opt/plugins/\n";

    const ChildResult console = RunConsole(package, {"--show"});
    ASSERT_TRUE(console.started);
    EXPECT_EQ(console.exitCode, 0) << console.err;
    EXPECT_EQ(console.out, expected);
    // With a display (Qt's offscreen platform) it prints all the same.
    const ChildResult windowed =
        RunChild(package, {"-silence", "--show"}, {"DISPLAY", "WAYLAND_DISPLAY"},
                 {{"QT_QPA_PLATFORM", "offscreen"}, {"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
    EXPECT_EQ(windowed.out, expected);
    EXPECT_EQ(Snapshot(root), before);
}

TEST_F(LinguaPatchEndToEnd, ShowAndDryRunOfADamagedPackageGiveTheFormatMessage)
{
    WriteRegistry({});
    temp.Write("inst/plug.xml", kPluginXml);
    const auto before = Snapshot(root);
    for (const char* option : {"--show", "--dry-run"}) {
        const ChildResult run = RunConsole(kPatchProgram, {option});
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_EQ(run.out, "") << option;
        // After the reader's own "revise! ..." debug line.
        EXPECT_NE(run.err.find("\nLinguaPatch: The format of the file is not correct.\n"), std::string::npos)
            << option << ": " << run.err;
    }
    EXPECT_EQ(Snapshot(root), before);
}

TEST_F(LinguaPatchEndToEnd, DryRunPrintsWhatARunWouldChangeAndWritesNothing)
{
    WriteRegistry({{"Main", root + "/inst1/Quill.bin"}});
    temp.Write("inst1/lang/strings.xml", kStringsXml);
    temp.Write("inst1/lang/menus.xml", kMenusXml);
    temp.Write("inst2/plug.xml", kPluginXml);
    temp.Write("other/plug.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"Plugins", root + "/inst2/"}}));
    const auto before = Snapshot(root);
    const auto beforeTimes = ModificationTimes(root);

    const ChildResult found = RunConsole(package, {"--dry-run"});
    ASSERT_TRUE(found.started);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(found.out, "Main: " + root + "/inst1/\n    " + root +
                             "/inst1/lang/strings.xml: 3 strings would change\n" + "Plugins: " + root +
                             "/inst2/\n    " + root +
                             "/inst2/plug.xml: 1 string would change\n"
                             "Totals: 2 folders, 2 files would be written, 4 strings would change, 0 files could "
                             "not be written\n");

    // Folders given on the line replace the discovery.
    const ChildResult given = RunConsole(package, {"--dry-run", root + "/other/", "-silence"});
    EXPECT_EQ(given.exitCode, 0) << given.err;
    EXPECT_EQ(given.out, root + "/other/\n    " + root +
                             "/other/plug.xml: 1 string would change\n"
                             "Matched nothing anywhere:\n    Close\n"
                             "Totals: 1 folder, 1 file would be written, 1 string would change, 0 files could not be "
                             "written\n");

    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(ModificationTimes(root), beforeTimes);
}

TEST_F(LinguaPatchEndToEnd, HelpListsTheOptions)
{
    const ChildResult run = RunConsole(kPatchProgram, {"--help"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--show", "--dry-run", "--help", "-silence", "; 2 a word on the line is no option"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;

    const ChildResult both = RunConsole(kPatchProgram, {"--show", "--dry-run"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_NE(both.err.find("cannot be used together"), std::string::npos) << both.err;
}

// A typo must not turn a look into a run: under sudo that would rewrite a
// system installation.
TEST_F(LinguaPatchEndToEnd, MistypedOptionsAreRefusedAndNothingIsScannedOrWritten)
{
    WriteRegistry({{"Main", root + "/inst/"}});
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"", root + "/inst/"}}));
    const auto before = Snapshot(root);
    const auto beforeTimes = ModificationTimes(root);
    const std::vector<std::vector<std::string>> lines = {
        {"--dryrun"},
        {"-h"},
        {"--version"},
        {"--DRY-RUN"},
        {"--dry-run=yes"},
        {"-silence", "--shows"},
        {"--silenced"},
        {"--help", "--bogus"},
        {"--dry-run", root + "/inst/", "-x"},
        {"\x1b]0;title\x07"},
    };
    for (const auto& words : lines) {
        SCOPED_TRACE(words.front());
        const ChildResult run = RunConsole(package, words);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("unknown option"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: LPatch"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
    // With a display the words are refused all the same, before any window.
    const ChildResult windowed =
        RunChild(package, {"--dryrun"}, {"DISPLAY", "WAYLAND_DISPLAY"},
                 {{"QT_QPA_PLATFORM", "offscreen"}, {"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
    EXPECT_EQ(windowed.exitCode, 2) << windowed.err;
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(ModificationTimes(root), beforeTimes);
}

TEST_F(LinguaPatchEndToEnd, InstallationThisUserCannotWriteIsReportedFileByFileAndLeftWhole)
{
    const std::optional<OtherUser> user = UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "no second user can be made here";
    WriteRegistry({});
    temp.Write("inst/lang/strings.xml", kStringsXml);
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"Quill", root + "/inst/"}}));
    // Owned by root and only readable for others (or, run by a normal user,
    // made read-only for that user).
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() != 0) {
        for (const char* folder : {"/inst/lang", "/inst"})
            fs::permissions(root + folder, fs::perms::owner_write, fs::perm_options::remove);
    }
    const auto before = Snapshot(root + "/inst");
    const auto runAs = [&](const std::vector<std::string>& arguments) {
        const std::vector<std::string> command = CommandAs(*user, package, arguments);
        return RunChild(command.front(), {command.begin() + 1, command.end()},
                        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                        {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
    };

    const ChildResult preview = runAs({"--dry-run"});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_EQ(preview.out, "Quill: " + root + "/inst/\n    " + root +
                               "/inst/lang/strings.xml: 3 strings would change (cannot be written: Permission "
                               "denied)\n    " +
                               root +
                               "/inst/plug.xml: 1 string would change (cannot be written: Permission denied)\n"
                               "Totals: 1 folder, 0 files would be written, 0 strings would change, 2 files could "
                               "not be written\n");

    const ChildResult run = runAs({"-silence"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              "Quill: " + root + "/inst/\nUpdated:\nQuill:\n" + root + "/inst/\nCould not be written: " + root +
                  "/inst/lang/strings.xml (Permission denied)\nCould not be written: " + root +
                  "/inst/plug.xml (Permission denied)\n\nTotals: 1 folder, 0 files written, 0 strings changed, 2 "
                  "files could not be written\n");
    EXPECT_EQ(Snapshot(root + "/inst"), before); // every file whole, no temporary file left

    if (geteuid() != 0) {
        for (const char* folder : {"/inst", "/inst/lang"})
            fs::permissions(root + folder, fs::perms::owner_write, fs::perm_options::add);
        return;
    }
    // The same package run with the needed rights (sudo), then checked:
    // nothing is left to do.
    const ChildResult asRoot = RunConsole(package, {"-silence"});
    EXPECT_EQ(asRoot.exitCode, 0) << asRoot.err;
    EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
    EXPECT_EQ(ReadBytes(root + "/inst/lang/strings.xml"), kStringsXmlRevised);
    const ChildResult check = RunConsole(package, {"--dry-run"});
    EXPECT_NE(check.out.find("Totals: 1 folder, 2 files would be written, 0 strings would change, 0 files could not "
                             "be written\n"),
              std::string::npos)
        << check.out;
}

// Root runs a package on an installation where another user owns a folder:
// that user's links lead nowhere, however they are reached, and neither do
// the run's own relative links in that folder (moved with it, they would
// lead elsewhere); each is named under its folder in the report and in
// --dry-run.
TEST_F(LinguaPatchEndToEnd, LinksAnotherUserPlantedAreNotFollowed)
{
    const std::optional<OtherUser> user = UnprivilegedUser();
    if (geteuid() != 0 || !user)
        GTEST_SKIP() << "only root can plant a link owned by another user";
    struct Case {
        const char* name;
        std::vector<installation::Target> registry;
        std::vector<installation::Target> folderList;
        const char* link;   // planted by the other user, relative to root
        const char* target; // what it leads to, relative to root
        const char* folder; // the target folder the report names it under
        // The running user's own link, relative (its text is `target`), in a
        // folder of the other user's.
        bool runnersOwn = false;
    };
    const Case cases[] = {
        {"folder link", {}, {{"", "inst/"}}, "inst/plugins/shared", "outside", "inst/"},
        {"file link", {}, {{"", "inst/"}}, "inst/plugins/de.xml", "outside/plug.xml", "inst/"},
        {"registry path", {{"Main", "inst/plugins/app/"}}, {}, "inst/plugins/app", "outside", "inst/plugins/app/"},
        {"folder-list path", {}, {{"", "inst/plugins/app/"}}, "inst/plugins/app", "outside", "inst/plugins/app/"},
        {"own relative link below their folder",
         {},
         {{"", "inst/"}},
         "inst/plugins/sub/data",
         "../../../outside",
         "inst/",
         true},
    };
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Run by root, and by an unprivileged user (who owns the installation
    // then) while a third user plants the links.
    for (const bool asRoot : {true, false}) {
        const uid_t planter = asRoot ? user->uid : user->uid + 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (asRoot ? ", run by root" : ", run by another user"));
            fs::remove_all(root + "/inst");
            fs::remove_all(root + "/outside");
            temp.Write("inst/plug.xml", kPluginXml);
            temp.Write("outside/plug.xml", kPluginXml); // root's file outside the installation
            fs::create_directories(root + "/inst/plugins");
            if (!asRoot) {
                for (const char* owned : {"/inst", "/inst/plug.xml"})
                    ASSERT_EQ(chown((root + owned).c_str(), user->uid, user->gid), 0);
            }
            ASSERT_EQ(chown((root + "/inst/plugins").c_str(), planter, user->gid), 0);
            fs::create_directories(fs::path(root + "/" + c.link).parent_path());
            fs::create_symlink(c.runnersOwn ? std::string(c.target) : root + "/" + c.target, root + "/" + c.link);
            const uid_t linkOwner = !c.runnersOwn ? planter : asRoot ? 0 : user->uid;
            ASSERT_EQ(lchown((root + "/" + c.link).c_str(), linkOwner, user->gid), 0);
            std::vector<installation::Target> registry = c.registry;
            std::vector<installation::Target> folderList = c.folderList;
            for (auto* targets : {&registry, &folderList})
                for (auto& target : *targets)
                    target.path = root + "/" + target.path;
            WriteRegistry(registry);
            // An empty folder list would drop the registry's folders too.
            const std::string package = MakePackage(folderList.empty() ? "[Other]\r\nx=1\r\n" : FolderList(folderList));
            const std::string named =
                "Link passed over: " + root + "/" + c.link +
                (c.runnersOwn ? " (in a folder another user can write)\n" : " (owned by another user)\n");
            const std::string folder = root + "/" + c.folder + "\n";
            const auto runAs = [&](const std::string& option) {
                const std::vector<std::string> command =
                    asRoot ? std::vector<std::string>{package, option} : CommandAs(*user, package, {option});
                return RunChild(command.front(), {command.begin() + 1, command.end()},
                                {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
            };

            const ChildResult preview = runAs("--dry-run");
            EXPECT_EQ(preview.exitCode, 1) << preview.err;
            EXPECT_NE(preview.out.find(folder + "    " + named), std::string::npos) << preview.out;

            const ChildResult run = runAs("-silence");
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.out.find("\n" + folder + named), std::string::npos) << run.out;
            EXPECT_EQ(ReadBytes(root + "/outside/plug.xml"), kPluginXml);
            EXPECT_EQ(std::distance(fs::directory_iterator(root + "/outside"), {}), 1);
            if (std::string(c.folder) == "inst/") {
                EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised); // the rest is revised
            }
        }
    }
}

// The report's lines about a folder, from a run or from --dry-run: a
// dry-run's "<file>: N strings would change (cannot be written: R)" is the
// run's "Could not be written: <file> (R)".
std::vector<std::string> RefusalLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    const std::string written = " (cannot be written: ";
    while (std::getline(in, line)) {
        if (line.rfind("    ", 0) == 0)
            line.erase(0, 4);
        if (const auto at = line.find(written); at != std::string::npos)
            line = "Could not be written: " + line.substr(0, line.find(": ")) + " (" + line.substr(at + written.size());
        if (line.rfind("Could not be", 0) == 0 || line.rfind("Link passed over", 0) == 0 || line == "Folder not found")
            lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Sets or clears the immutable flag (chattr +i); false when the file system
// or the rights do not allow it.
bool SetImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// --dry-run names exactly what a run refuses, with the run's reasons: as
// root, and as a user who cannot read or write part of the installation;
// also for a file with a second name, an immutable file, and another user's
// file in a sticky folder everyone may write.
TEST_F(LinguaPatchEndToEnd, DryRunRefusesWhatARunRefusesForTheSameReasons)
{
    const std::optional<OtherUser> user = UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "no second user can be made here";
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as another user");
        if (asRoot && geteuid() != 0)
            continue;
        fs::remove_all(root + "/inst");
        WriteRegistry({});
        temp.Write("inst/plug.xml", kPluginXml);
        temp.Write("inst/zero.xml", std::string(kPluginXml) + std::string("\0tail", 5));
        temp.Write("inst/styled.xml", "<?xml-stylesheet href=\"s.xsl\"?>" + std::string(kPluginXml));
        temp.Write("inst/locked/plug.xml", kPluginXml);
        temp.Write("inst/secret.xml", kPluginXml);
        // A second name elsewhere would keep the old text.
        temp.Write("inst/twin.xml", kPluginXml);
        fs::remove(root + "/twin-elsewhere.xml");
        fs::create_hard_link(root + "/inst/twin.xml", root + "/twin-elsewhere.xml");
        // A file everyone may write, not the runner's, in a sticky folder
        // everyone may write: only its owner may put another in its place.
        temp.Write("inst/shared/open.xml", kPluginXml);
        fs::permissions(root + "/inst/shared/open.xml", static_cast<fs::perms>(0666));
        fs::permissions(root + "/inst/shared", static_cast<fs::perms>(01777));
        // Immutable: refuses even root, where the file system and the rights allow setting it.
        const std::string frozen = temp.Write("inst/frozen.xml", kPluginXml);
        const bool immutable = SetImmutable(frozen, true);
        const std::string package = MakePackage(FolderList({{"", root + "/inst/"}, {"", root + "/gone/"}}));
        if (geteuid() == 0) {
            // Another user's link: only root can plant one.
            fs::create_directory_symlink(root + "/desk", root + "/inst/theirs");
            ASSERT_EQ(lchown((root + "/inst/theirs").c_str(), user->uid + (asRoot ? 0 : 1), user->gid), 0);
        }
        if (!asRoot) {
            // What the other user may not read or write.
            fs::permissions(root + "/inst/secret.xml", fs::perms::owner_read | fs::perms::owner_write);
            fs::permissions(root + "/inst/locked",
                            fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
            if (geteuid() != 0)
                fs::permissions(root + "/inst/locked", fs::perms::owner_write, fs::perm_options::remove);
        }
        const auto runAs = [&](const std::vector<std::string>& arguments) {
            const std::vector<std::string> command =
                asRoot ? std::vector<std::string>{package} : CommandAs(*user, package, {});
            std::vector<std::string> all(command.begin() + 1, command.end());
            all.insert(all.end(), arguments.begin(), arguments.end());
            return RunChild(command.front(), all, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                            {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
        };
        const ChildResult preview = runAs({"--dry-run"});
        const ChildResult run = runAs({"-silence"});
        EXPECT_EQ(preview.exitCode, 1) << preview.err;
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::vector<std::string> refused = RefusalLines(run.out);
        EXPECT_EQ(RefusalLines(preview.out), refused) << preview.out << "\n" << run.out;
        std::vector<std::string> expected = {
            "Could not be written: " + root + "/inst/zero.xml (the bytes after a zero byte would be lost)",
            "Could not be written: " + root + "/inst/locked/plug.xml (Permission denied)", "Folder not found"};
        if (asRoot) {
            expected.pop_back();
            expected.back() = "Link passed over: " + root + "/inst/theirs (owned by another user)";
            expected.push_back("Folder not found");
        } else if (geteuid() == 0) {
            expected.push_back("Could not be read: " + root + "/inst/secret.xml (Permission denied)");
        }
        expected.push_back("Could not be written: " + root +
                           "/inst/twin.xml (also linked under another name, which would keep the old text)");
        if (immutable)
            expected.push_back("Could not be written: " + frozen + " (Operation not permitted)");
        else
            std::cout << "chattr +i is not possible here: the immutable file is not tested\n";
        if (!asRoot && geteuid() == 0)
            expected.push_back("Could not be written: " + root + "/inst/shared/open.xml (Operation not permitted)");
        for (const std::string& line : expected)
            EXPECT_NE(std::find(refused.begin(), refused.end(), line), refused.end()) << line << "\n" << run.out;
        if (immutable)
            SetImmutable(frozen, false);
        EXPECT_EQ(ReadBytes(root + "/twin-elsewhere.xml"), kPluginXml);
        if (!asRoot && geteuid() != 0)
            fs::permissions(root + "/inst/locked", fs::perms::owner_write, fs::perm_options::add);
    }
}

// Labels from the package and names of files reach the terminal escaped, in
// a run's report as in --show and --dry-run.
TEST_F(LinguaPatchEndToEnd, NothingFromThePackageOrAFileNameReachesTheTerminalRaw)
{
    WriteRegistry({});
    const std::string hostile = "a\x1b]0;t\x07\xc2\x9b\x9b\xe2\x80\xae\xe2\x81\xa6";
    temp.Write("inst/" + hostile + ".xml", std::string(kPluginXml) + std::string("\0tail", 5));
    const std::string package = MakePackage(FolderList({{"Label" + hostile, root + "/inst/"}}));
    for (const char* option : {"-silence", "--dry-run", "--show"}) {
        SCOPED_TRACE(option);
        const ChildResult run = RunConsole(package, {option});
        ASSERT_TRUE(run.started);
        for (const std::string raw : {"\x1b", "\x07", "\x9b", "\xe2\x80\xae", "\xe2\x81\xa6"})
            EXPECT_EQ(run.out.find(raw), std::string::npos) << run.out;
        // The lone C1 byte may already have become U+FFFD on its way; raw it is not.
        EXPECT_NE(run.out.find("Labela\\x1B]0;t\\x07\\xC2\\x9B"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\\xE2\\x80\\xAE\\xE2\\x81\\xA6"), std::string::npos) << run.out;
    }
    const ChildResult run = RunConsole(package, {"-silence"});
    EXPECT_NE(run.out.find("Could not be written: " + root + "/inst/a\\x1B]0;t\\x07"), std::string::npos) << run.out;
}

// A lock another process holds on a folder the run writes into (the
// target's, or one a link leads the writes to) is waited for a bounded time
// with one message, then the folder is reported busy; a lock anyone may take
// on a folder above the target ("/", the target's parent) or beside it
// delays nothing; --dry-run never waits.
TEST_F(LinguaPatchEndToEnd, OnlyAHeldFolderTheRunWritesIsWaitedForThenReportedBusy)
{
    WriteRegistry({});
    temp.Write("beside/other.xml", kPluginXml);
    const std::string package = MakePackage(FolderList({{"", root + "/inst/"}}));
    const std::map<std::string, std::string> oneSecond = {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"},
                                                          {"LINGUA_LOCK_WAIT", "1"}};
    const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    struct Case {
        std::string held;
        bool busy;
    };
    const Case cases[] = {
        {root + "/inst", true}, {root + "/shared", true}, {"/", false}, {root, false}, {root + "/beside", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        fs::remove_all(root + "/inst");
        fs::remove_all(root + "/shared");
        temp.Write("inst/plug.xml", kPluginXml);
        temp.Write("shared/lang.xml", kPluginXml);
        fs::create_directory_symlink(root + "/shared", root + "/inst/linked");
        const lingua::platform::FolderLock other(c.held, std::chrono::seconds(0)); // as any user may
        ASSERT_TRUE(other.Held());
        const ChildResult run = RunChild(package, {"-silence"}, noDisplay, oneSecond, root);
        const std::string waiting = "waiting for another run on " + c.held;
        if (!c.busy) {
            EXPECT_EQ(run.exitCode, 0) << run.out;
            EXPECT_EQ(run.out.find("waiting for another run"), std::string::npos) << run.out;
            EXPECT_EQ(ReadBytes(root + "/shared/lang.xml"), kPluginXmlRevised);
            EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.out.find(waiting), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(waiting), run.out.rfind(waiting)) << run.out; // said once
        EXPECT_NE(run.out.find(root + "/inst/\nBusy: another run is revising it\n"), std::string::npos) << run.out;
        EXPECT_EQ(ReadBytes(root + "/" + (c.held == root + "/inst" ? "inst/plug.xml" : "shared/lang.xml")), kPluginXml);

        // The default wait is a minute; a look never waits at all.
        const ChildResult preview = RunConsole(package, {"--dry-run"});
        EXPECT_EQ(preview.exitCode, 0) << preview.err;
        EXPECT_NE(preview.out.find("Totals: 1 folder, 2 files would be written"), std::string::npos) << preview.out;
    }
}

// A file size limit (ulimit -f) makes the file not written, with its reason,
// instead of killing the run before its report.
TEST_F(LinguaPatchEndToEnd, AFileSizeLimitIsReportedAsFileTooLarge)
{
    WriteRegistry({});
    std::string large = "<Plugin>\n  <IDS_P_OPEN><EN>Open</EN></IDS_P_OPEN>\n";
    while (large.size() < 8192)
        large += "  <IDS_X><EN>Other</EN></IDS_X>\n";
    large += "</Plugin>\n";
    temp.Write("inst/large.xml", large);
    const std::string package = MakePackage(FolderList({{"", root + "/inst/"}}));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 4096; // room for the report, not for the file
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const StartedChild child = StartConsole(package, {"-silence"});
    setrlimit(RLIMIT_FSIZE, &old);
    const ChildResult run = FinishChild(child);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("Could not be written: " + root + "/inst/large.xml (File too large)\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(ReadBytes(root + "/inst/large.xml"), large);
}

// Two packages started together on one installation: each waits for the
// other's revision of the folder, so both edits reach every file.
TEST_F(LinguaPatchEndToEnd, TwoPackagesAtOnceKeepBothEdits)
{
    WriteRegistry({});
    // Enough strings that loading and saving take a while: without the
    // folder lock both runs load the old files and the later save wins.
    std::string strings = "<Strings>\n";
    for (int i = 0; i < 2000; ++i)
        strings += "  <IDS_" + std::to_string(i) + "><EN>Text " + std::to_string(i) + "</EN><IT>Testo</IT></IDS_" +
                   std::to_string(i) + ">\n";
    strings += "  <IDS_OPEN><EN>Open</EN></IDS_OPEN>\n  <IDS_SAVE><EN>Save</EN></IDS_SAVE>\n</Strings>\n";
    const int files = 60;
    for (int i = 0; i < files; ++i)
        temp.Write("inst/lang" + std::to_string(i) + ".xml", strings);
    const std::string folderList = FolderList({{"", root + "/inst/"}});
    const std::string openDe =
        MakePackage(folderList, "<MODIFY><IDS_0><EN>Open</EN><DE>Oeffnen</DE></IDS_0></MODIFY>", "OpenDe");
    const std::string saveFr =
        MakePackage(folderList, "<MODIFY><IDS_0><EN>Save</EN><FR>Enregistrer</FR></IDS_0></MODIFY>", "SaveFr");

    const StartedChild first = StartConsole(openDe, {"-silence"});
    const StartedChild second = StartConsole(saveFr, {"-silence"});
    const ChildResult firstRun = FinishChild(first);
    const ChildResult secondRun = FinishChild(second);
    ASSERT_TRUE(firstRun.started && secondRun.started);
    EXPECT_EQ(firstRun.exitCode, 0) << firstRun.err;
    EXPECT_EQ(secondRun.exitCode, 0) << secondRun.err;
    for (int i = 0; i < files; ++i) {
        const std::string revised = ReadBytes(root + "/inst/lang" + std::to_string(i) + ".xml");
        EXPECT_NE(revised.find("<DE>Oeffnen</DE>"), std::string::npos) << i;
        EXPECT_NE(revised.find("<FR>Enregistrer</FR>"), std::string::npos) << i;
    }
}

// What a run could not do is said under its folder, and the run fails.
TEST_F(LinguaPatchEndToEnd, FailuresAreReportedUnderTheirFolderAndFailTheRun)
{
    WriteRegistry({});
    const std::string nulTail = std::string(kPluginXml) + std::string("\0tail", 5);
    temp.Write("inst/damaged.xml", nulTail);
    temp.Write("inst/plug.xml", kPluginXml);
    temp.Write("afile", "");
    const std::string package =
        MakePackage(FolderList({{"", root + "/gone/"}, {"", root + "/afile"}, {"", root + "/inst/"}}));
    const ChildResult run = RunConsole(package, {"-silence"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find("Updated:")),
              "Updated:\n" + root + "/afile\nFolder not found\n\n" + root + "/gone/\nFolder not found\n\n" + root +
                  "/inst/\nCould not be written: " + root +
                  "/inst/damaged.xml (the bytes after a zero byte would be lost)\n\n"
                  "Totals: 3 folders, 1 file written, 1 string changed, 1 file could not be written\n")
        << run.out;
    EXPECT_EQ(ReadBytes(root + "/inst/damaged.xml"), nulTail);
    EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);

    const ChildResult unparsable =
        RunConsole(MakePackage(FolderList({{"", root + "/inst/"}}), "<MODIFY><IDS_0>", "Broken"), {"-silence"});
    EXPECT_EQ(unparsable.exitCode, 1) << unparsable.err;
    EXPECT_NE(unparsable.out.find("Updated:\n" + root + "/inst/\nThe revisions could not be read\n\n"),
              std::string::npos)
        << unparsable.out;

    const ChildResult nowhere = RunConsole(MakePackage("", kRevisionDocument, "Nowhere"), {"-silence"});
    EXPECT_EQ(nowhere.exitCode, 1) << nowhere.err;
    EXPECT_NE(nowhere.out.find("Updated:\nNo target folder found\n"), std::string::npos) << nowhere.out;
}
