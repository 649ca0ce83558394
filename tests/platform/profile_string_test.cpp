/*
 * Checks ReadProfileString against INI files written into a ScratchFolder: section and key lookup
 * that ignores letter case and trims blanks, removal of one matching pair of quotes, the default
 * for anything not found, truncation at a limit counted in UTF-16 units, and lookup of a bare file
 * name in the folder that WINDIR names.
 */
#include "platform/ProfileString.h"

#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using lingua::platform::ReadProfileString;

// Starts with a UTF-8 byte order mark and uses CRLF line ends, both of which the reader must
// strip; Install appears twice and [Paths] appears again as [PATHS], so the cases show which
// occurrence wins.
const char* const kIni =
    "\xEF\xBB\xBF; settings\r\n"
    "[Paths]\r\n"
    "  Install =  /opt/quill  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"/opt/quill'\r\n"
    "Lone=\"\r\n"
    "Inside=a\"b\"\r\n"
    "Twice=\"\"x\"\"\r\n"
    "Install=/second\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "[other]\r\n"
    "Install=/other\r\n"
    "[PATHS]\r\n"
    "Late=/late\r\n";

struct Case {
    const char* section;
    const char* key;
    const char* expected;
};

TEST(ProfileString, LooksUpLikeTheWindowsReader)
{
    ScratchFolder folder;
    const std::string ini = folder.Write("app.ini", kIni);
    const Case cases[] = {
        {"Paths", "Install", "/opt/quill"}, // blanks around name and value go
        {"paths", "INSTALL", "/opt/quill"}, // names ignore letter case; the first key counts
        {"Paths", "Quoted", "  spaced  "},  // one pair of quotes removed
        {"Paths", "Single", "x"},
        {"Paths", "Empty", ""},
        {"Paths", "Mixed", "\"/opt/quill'"}, // quotes that do not match keep every character
        {"Paths", "Lone", "\""},
        {"Paths", "Inside", "a\"b\""},
        {"Paths", "Twice", "\"x\""},
        {"Paths", "NoEquals", "dflt"},
        {"Other", "Install", "/other"},
        {"Paths", "Late", "dflt"}, // only the first [Paths] section counts
        {"Missing", "Install", "dflt"},
        {"; settings", "Install", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "dflt", 259), c.expected) << c.section << "/" << c.key;
}

TEST(ProfileString, MissingFileGivesDefault)
{
    ScratchFolder folder;
    EXPECT_EQ(ReadProfileString(folder.Path() + "none.ini", "a", "b", "fallback", 259), "fallback");
}

TEST(ProfileString, CutsAfterMaxCharactersWithoutSplittingACharacter)
{
    ScratchFolder folder;
    // "é" is one UTF-16 unit, "😀" two.
    const std::string ini = folder.Write("a.ini", "[s]\nk=ab\xC3\xA9\xF0\x9F\x98\x80z\n");
    // Each call raises the limit by one unit: 2 keeps "ab" and 3 adds é. With 4, the emoji's two
    // units do not fit, so the result stays at three units. With 5, the emoji fits whole.
    EXPECT_EQ(ReadProfileString(ini, "s", "k", "", 2), "ab");
    EXPECT_EQ(ReadProfileString(ini, "s", "k", "", 3), "ab\xC3\xA9");
    EXPECT_EQ(ReadProfileString(ini, "s", "k", "", 4), "ab\xC3\xA9"); // the pair does not fit
    EXPECT_EQ(ReadProfileString(ini, "s", "k", "", 5), "ab\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(ProfileString, BareFileNameIsLookedUpInTheWindowsFolder)
{
    ScratchFolder folder;
    folder.Write("quill.ini", "[Install]\nDir=/srv/quill/\n");
    // WINDIR is restored after the call, or unset again if it was missing, so later tests in the
    // process see the environment as before.
    const char* old = std::getenv("WINDIR");
    const std::string saved = old ? old : "";
    setenv("WINDIR", folder.Path().c_str(), 1);
    const std::string value = ReadProfileString("quill.ini", "install", "dir", "", 259);
    if (old)
        setenv("WINDIR", saved.c_str(), 1);
    else
        unsetenv("WINDIR");
    EXPECT_EQ(value, "/srv/quill/");
}

} // namespace
