// LinguaPatch end to end: a package made from the built program by the
// package writer revises a fixture installation when run without a display.

#include "ChildRun.h"
#include "editor/output/ReviserPackageWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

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

    void WriteRegistry(const std::string& body)
    {
        temp.Write("registry.reg", "Windows Registry Editor Version 5.00\r\n\r\n" + body);
    }

    // Packs the document with desk/VxFolder.ini behind the built LinguaPatch.
    std::string MakePackage(const std::string& folderList)
    {
        temp.Write("desk/VxFolder.ini", folderList);
        const std::string package = root + "/desk/LPatch";
        EXPECT_TRUE(
            lingua::WriteReviserPackageFromImageFile(package, kPatchProgram, kRevisionDocument, root + "/desk"));
        return package;
    }

    ChildResult RunConsole(const std::string& program, const std::vector<std::string>& arguments)
    {
        return RunChild(program, arguments, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                        {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}, {"WINDIR", root + "/windows"}}, root);
    }

    ScratchFolder temp;
    std::string root;
};

} // namespace

TEST_F(LinguaPatchEndToEnd, PackageRevisesRegistryAndFolderListInstallations)
{
    WriteRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\LinguaSuite\\AppInstallPath]\r\n\"Main\"=\"" + root +
                  "/inst1/Quill.bin\"\r\n");
    temp.Write("inst1/lang/strings.xml", kStringsXml);
    temp.Write("inst1/lang/menus.xml", kMenusXml);
    temp.Write("inst1/readme.txt", "Open\n");
    temp.Write("inst2/plug.xml", kPluginXml);
    temp.Write("outside/strings.xml", kStringsXml); // not a target folder
    const std::string package = MakePackage("[AP1]\r\nName=Plugins\r\nPath=" + root + "/inst2/\r\n");
    auto before = Snapshot(root);

    const ChildResult run = RunConsole(package, {"-silence"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Main: " + root + "/inst1/\nPlugins: " + root + "/inst2/\n" + "Updated:\nMain:\n" + root +
                           "/inst1/\n\nPlugins:\n" + root + "/inst2/\n\n");

    EXPECT_EQ(ReadBytes(root + "/inst1/lang/strings.xml"), kStringsXmlRevised);
    EXPECT_EQ(ReadBytes(root + "/inst2/plug.xml"), kPluginXmlRevised);
    auto after = Snapshot(root);
    before.erase(root + "/inst1/lang/strings.xml");
    before.erase(root + "/inst2/plug.xml");
    after.erase(root + "/inst1/lang/strings.xml");
    after.erase(root + "/inst2/plug.xml");
    EXPECT_EQ(after, before); // untouched files keep their bytes, nothing new appears
}

TEST_F(LinguaPatchEndToEnd, FileThatCannotBeWrittenIsReportedAndFailsTheRun)
{
    WriteRegistry("");
    // The writer puts the new bytes into a temporary sibling with a longer
    // name first; at the longest allowed name that cannot be created, even
    // for root, so the file stays unwritable.
    const std::string longName = std::string(251, 'l') + ".xml";
    temp.Write("inst/" + longName, kPluginXml);
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage("[AP1]\r\nPath=" + root + "/inst/\r\n");

    const ChildResult run = RunConsole(package, {"-silence"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, root + "/inst/\nUpdated:\n" + root + "/inst/\nCould not be written: " + root + "/inst/" +
                           longName + "\n\n");
    EXPECT_EQ(ReadBytes(root + "/inst/" + longName), kPluginXml);
    EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
}

TEST_F(LinguaPatchEndToEnd, ProgramWithoutPackageSaysSoAndTouchesNothing)
{
    WriteRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\LinguaSuite\\AppInstallPath]\r\n\"Main\"=\"" + root +
                  "/inst1/\"\r\n");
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
    WriteRegistry("");
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage("[AP1]\r\nPath=" + root + "/inst/\r\n");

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
    WriteRegistry("");
    temp.Write("inst/plug.xml", kPluginXml);
    const std::string package = MakePackage("[AP1]\r\nPath=" + root + "/inst/\r\n");

    // No X server listens on display 4711; Qt would abort there.
    const ChildResult run = RunChild(package, {}, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                     {{"DISPLAY", ":4711"}, {"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, root + "/inst/\nUpdated:\n" + root + "/inst/\n\n");
    EXPECT_EQ(ReadBytes(root + "/inst/plug.xml"), kPluginXmlRevised);
}
