/*
 * Checks how reviser::FindTargetFolders builds its list of target folders from an install-path
 * registry key and a folder list of numbered [APn] sections. Discover parses registry text into a
 * RegFileRegistry, runs the search and flattens each result into a path and label pair, so a whole
 * table of cases can be compared at once. WindowsFolderIs swaps the WINDIR variable for one test,
 * so Windows= and bare Ini= sources resolve under a known folder. Further tests cover Ini= files,
 * pipes and devices given as Ini=, UTF-8 text, and the variant that reads the registry file named
 * by LINGUA_REGISTRY_FILE.
 */
#include "reviser/TargetFolders.h"

#include "platform/Registry.h"
#include "tests/support/LateFifoWriter.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace lingua;
using Found = std::vector<std::pair<std::string, std::u16string>>;

// Registry-file prefix for the cases that put values under the AppInstallPath key; each case
// appends its own value lines with CR LF ends.
const std::string kHeader =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\LinguaSuite\\AppInstallPath]\r\n";

// Sets WINDIR for one test and puts the old value back.
class WindowsFolderIs {
public:
    explicit WindowsFolderIs(const std::string& folder)
    {
        // Only a set variable is remembered; otherwise m_old stays empty and the destructor
        // removes WINDIR again.
        if (const char* old = std::getenv("WINDIR"))
            m_old = old;
        setenv("WINDIR", folder.c_str(), 1);
    }
    ~WindowsFolderIs()
    {
        if (m_old.empty())
            unsetenv("WINDIR");
        else
            setenv("WINDIR", m_old.c_str(), 1);
    }

private:
    // Empty means the destructor unsets WINDIR instead of restoring a value.
    std::string m_old;
};

// Results keep the order FindTargetFolders returns, so the expected vectors also check sorting.
// The sort is by byte value of the path: "/B/" comes before "/a/", and "/q/" comes before
// "D:\Prog\".
Found Discover(const std::string& registryText, const std::string& folderList)
{
    platform::RegFileRegistry registry;
    // An empty text leaves the registry with no values, which the cases without a registry part
    // rely on.
    registry.Parse(registryText);
    Found found;
    for (const reviser::TargetFolder& folder : reviser::FindTargetFolders(folderList, registry))
        found.emplace_back(folder.path, folder.label);
    return found;
}

// One table row: the text printed on failure, the registry text, the folder list and the expected
// pairs.
struct Case {
    const char* what;
    std::string registry;
    std::string folderList;
    Found expected;
};

TEST(TargetFolders, CombinesRegistryAndFolderList)
{
    // Windows= sources in the table resolve under /win; for example, Windows=Fonts gives
    // /win/Fonts/.
    const WindowsFolderIs windows("/win");
    // A single value that names a program file; the cases expect its folder /opt/app/ with the
    // label Main.
    const std::string mainApp = kHeader + "\"Main\"=\"/opt/app/app.bin\"\r\n";
    // Rules the table pins down. With an empty folder list even registry entries are dropped. A
    // path found in both places keeps the registry label. [APn] sections are read from AP1 upward
    // and stop at the first missing number or at a section with no source key, while a source
    // missing companion keys is only skipped. Windows= beats Path=. Only the exact text Folder=0
    // cuts a value back to its folder. Registry data is always cut after its last separator. A
    // 259-character value name stops all later values.
    const Case cases[] = {
        {"registry alone needs a folder list", mainApp, "", {}},
        {"registry first, then AP1",
         mainApp,
         "[AP1]\r\nPath=/srv/other/\r\n",
         {{"/opt/app/", u"Main"}, {"/srv/other/", u""}}},
        {"registry label kept for the same path",
         mainApp,
         "[AP1]\nPath=/x/\nName=One\n[AP2]\nPath=/opt/app/\nName=Second\n",
         {{"/opt/app/", u"Main"}, {"/x/", u"One"}}},
        {"sorted by path, not by section",
         "",
         "[AP1]\nPath=/z/\n[AP2]\nPath=/a/\n[AP3]\nPath=/B/\n[AP4]\nPath=/b/\n",
         {{"/B/", u""}, {"/a/", u""}, {"/b/", u""}, {"/z/", u""}}},
        {"a path with and without separator are two",
         "",
         "[AP1]\nPath=/App/\n[AP2]\nPath=/App\n",
         {{"/App", u""}, {"/App/", u""}}},
        {"folder part of registry data",
         kHeader + "\"A\"=\"/opt/App\"\r\n\"W\"=\"D:\\\\Prog\\\\x.exe\"\r\n",
         "[AP1]\nPath=/q/\n",
         {{"/opt/", u"A"}, {"/q/", u""}, {"D:\\Prog\\", u"W"}}},
        {"registry values that are no strings are ignored",
         kHeader + "\"N\"=dword:00000001\r\n\"S\"=\"/s/\"\r\n",
         "[AP1]\nPath=/q/\n",
         {{"/q/", u""}, {"/s/", u"S"}}},
        {"a registry name too long ends the enumeration",
         kHeader + "\"" + std::string(259, 'n') + "\"=\"/long/\"\r\n\"Late\"=\"/late/\"\r\n",
         "[AP1]\nPath=/q/\n",
         {{"/q/", u""}}},
        {"names in other letter cases", "", "[ap1]\nPATH=/lower/\nname=Low\n", {{"/lower/", u"Low"}}},
        {"a gap ends the numbering",
         "",
         "[AP1]\nPath=/1/\n[AP2]\nPath=/2/\n[AP4]\nPath=/4/\n",
         {{"/1/", u""}, {"/2/", u""}}},
        {"AP1 without a source", mainApp, "[AP1]\nName=Nothing\n[AP2]\nPath=/2/\n", {{"/opt/app/", u"Main"}}},
        {"Windows source", "", "[AP1]\nWindows=Fonts\n", {{"/win/Fonts/", u""}}},
        {"Windows source with Folder=0", "", "[AP1]\nWindows=Fonts\nFolder=0\n", {{"/win/", u""}}},
        {"Windows wins over Path", "", "[AP1]\nPath=/p/\nWindows=Fonts\n", {{"/win/Fonts/", u""}}},
        {"Partition source", "", "[AP1]\nPartition=E\nFolder=0\n", {{"E:/", u""}}},
        {"Folder other than 0 keeps the value", "", "[AP1]\nPath=/p/x.bin\nFolder=00\n", {{"/p/x.bin", u""}}},
        {"missing companion keys yield nothing, later sections still count",
         "",
         "[AP1]\nIni=app.ini\nKey=Dir\n[AP2]\nReg=HKEY_LOCAL_MACHINE\nKey=Dir\n[AP3]\nPath=/3/\n",
         {{"/3/", u""}}},
        {"Reg source with Folder=0, root name in lower case",
         "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quill]\r\n\"Exe\"=\"/prog/q.bin\"\r\n",
         "[AP1]\nReg=hkey_local_machine\nPath=SOFTWARE\\Quill\nKey=Exe\nFolder=0\n",
         {{"/prog/", u""}}},
        {"Reg source below another root",
         "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Q]\r\n\"Dir\"=\"/home/q/\"\r\n",
         "[AP1]\nReg=HKEY_CURRENT_USER\nPath=Q\nKey=Dir\n[AP2]\nReg=HKEY_LOCAL_MACHINE\nPath=Q\nKey=Dir\n",
         {{"/home/q/", u""}}},
        {"Reg value of odd length or without terminating zero",
         "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\Q]\r\n\"Odd\"=hex(1):2f,00,61\r\n"
         "\"Open\"=hex(1):2f,00,62,00\r\n\"Ok\"=hex(2):2f,00,63,00,00,00\r\n",
         "[AP1]\nReg=X\nPath=Q\nKey=Odd\n[AP2]\nReg=X\nPath=Q\nKey=Open\n[AP3]\nReg=X\nPath=Q\nKey=Ok\n",
         {{"/c", u""}}},
        // Read as text, "/x" plus a stray byte or "/ab" without its end would
        // make the root folder a target: every language file on the machine.
        {"install paths of odd length or without terminating zero name no folder",
         kHeader + "\"Odd\"=hex(1):2f,00,78\r\n\"Open\"=hex(2):2f,00,61,00,62,00\r\n"
                   "\"Half\"=hex(1):2f,00,61,00,00\r\n\"Ok\"=hex(1):2f,00,6f,00,6b,00,2f,00,00,00\r\n",
         "[AP1]\nPath=/q/\n",
         {{"/ok/", u"Ok"}, {"/q/", u""}}},
    };
    // Each row builds a fresh registry, and its description goes into the failure message so a
    // mismatch names the row.
    for (const Case& c : cases)
        EXPECT_EQ(Discover(c.registry, c.folderList), c.expected) << c.what;
}

TEST(TargetFolders, IniSourceReadsAProfileStringInTheWindowsFolder)
{
    ScratchFolder folder;
    folder.Write("quill.ini", "[Setup]\nExePath = /opt/quill/bin/quill\n");
    // WINDIR points at the scratch folder, so the bare file name quill.ini in AP1 and AP3 is
    // looked up there.
    const WindowsFolderIs windows(folder.Path());
    // AP1 uses lower-case section and key names and still finds ExePath, with the spaces around =
    // dropped and Folder=0 cutting the value to /opt/quill/bin/. AP2 names the file by full path
    // and keeps the whole value. AP3 asks for an absent key and adds nothing.
    const std::string list =
        "[AP1]\nIni=quill.ini\nSection=setup\nKey=exepath\nFolder=0\nName=Quill\n"
        "[AP2]\nIni=" +
        folder.Path() +
        "quill.ini\nSection=Setup\nKey=ExePath\n"
        "[AP3]\nIni=quill.ini\nSection=Setup\nKey=Missing\n";
    // The folder /opt/quill/bin/ sorts before the longer file path that extends it.
    EXPECT_EQ(Discover("", list), (Found{{"/opt/quill/bin/", u"Quill"}, {"/opt/quill/bin/quill", u""}}));
}

// A mistyped Ini= naming a pipe or a device once hung the run or filled memory.
TEST(TargetFolders, IniSourceThatIsNoFileNamesNoFolder)
{
    ScratchFolder folder;
    LateFifoWriter pipe(folder.Path() + "quill.ini", "[Setup]\nDir=/from/pipe/\n");
    // The test relies on the pipe existing; without it, AP1 would only test a missing file.
    ASSERT_TRUE(pipe.Made());
    // AP1 reads the pipe and AP2 reads /dev/zero, which never ends. Neither may yield a folder,
    // and AP3 must still be found after both.
    const std::string list = "[AP1]\nIni=" + pipe.Path() +
                             "\nSection=Setup\nKey=Dir\n"
                             "[AP2]\nIni=/dev/zero\nSection=Setup\nKey=Dir\n[AP3]\nPath=/3/\n";
    EXPECT_EQ(Discover("", list), (Found{{"/3/", u""}}));
}

TEST(TargetFolders, LabelsAndPathsKeepTheirCharacters)
{
    // The path holds UTF-8 bytes for two CJK characters and the label a UTF-8 é. The path must
    // come back byte for byte and the label as UTF-16.
    const std::string list = "[AP1]\nPath=/srv/\xE6\x97\xA5\xE6\x9C\xAC/\nName=Caf\xC3\xA9\n";
    EXPECT_EQ(Discover("", list), (Found{{"/srv/\xE6\x97\xA5\xE6\x9C\xAC/", u"Caf\u00e9"}}));
    // FolderStartedText joins label and path as "label: path"; with an empty label, as checked
    // below, only the path is returned.
    EXPECT_EQ(reviser::FolderStartedText("/srv/", u"Caf\u00e9"), u"Caf\u00e9: /srv/");
    // The folder list is UTF-8 whatever the locale: a Latin-1 byte names no real folder.
    EXPECT_EQ(Discover("", "[AP1]\nPath=/srv/caf\xE9/\n"), (Found{{"/srv/caf\xEF\xBF\xBD/", u""}}));
    EXPECT_EQ(reviser::FolderStartedText("/srv/", u""), u"/srv/");
}

TEST(TargetFolders, SystemRegistryFileIsRead)
{
    ScratchFolder folder;
    const std::string reg = folder.Write("r.reg", kHeader + "\"Main\"=\"/opt/main/x\"\r\n");
    // The one-argument FindTargetFolders reads the registry file this variable names; the variable
    // is removed straight after so later tests see no registry file.
    setenv("LINGUA_REGISTRY_FILE", reg.c_str(), 1);
    const auto found = reviser::FindTargetFolders("[AP1]\nPath=/p/\n");
    unsetenv("LINGUA_REGISTRY_FILE");
    // There are two results: the registry's /opt/main/ sorts before the list's /p/, so it comes
    // first with its label Main.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, "/opt/main/");
    EXPECT_EQ(found[0].label, u"Main");
}

} // namespace
