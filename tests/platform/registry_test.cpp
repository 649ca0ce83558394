/*
 * Checks RegFileRegistry, which parses the text of a registry export and answers OpenKey,
 * EnumValue and QueryValue from it. Also checks SystemRegistry, which reads the file that
 * RegistryFilePath names. The shared export kExport mixes value types, a continued hex line, a
 * deletion and a repeated name.
 */
#include "platform/Registry.h"

#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace lingua::platform;

// In the quoted parts a doubled backslash is one backslash; the hex(2) line continues after its
// trailing backslash; "Gone"=- deletes the value set just above it; and the second Main line
// replaces the first.
const char* const kExport =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\LinguaSuite\\AppInstallPath]\r\n"
    "\"Main\"=\"C:\\\\Apps\\\\Quill\\\\quill.exe\"\r\n"
    "\"Count\"=dword:0000002a\r\n"
    "; a comment\r\n"
    "\"Expand\"=hex(2):25,00,41,00,\\\r\n"
    "  25,00,00,00\r\n"
    "@=\"default\"\r\n"
    "\"Gone\"=\"x\"\r\n"
    "\"Gone\"=-\r\n"
    "\"Main\"=\"/opt/quill/\"\r\n"
    "\r\n"
    "[hkey_current_user\\Software\\Quote]\r\n"
    "\"Say \\\"hi\\\"\"=\"a\\\"b\"\r\n";

std::u16string Text(const RegistryValue& value)
{
    return RegistryValueText(value);
}

TEST(RegistryFile, EnumeratesValuesInFileOrderWithTypes)
{
    RegFileRegistry registry;
    registry.Parse(kExport);
    // The path differs in letter case from the header and ends in a backslash; OpenKey accepts
    // both.
    const auto key = registry.OpenKey(RegistryRoot::LocalMachine, u"software\\LINGUASUITE\\AppInstallPath\\");
    ASSERT_TRUE(key);
    RegistryValue value;
    ASSERT_TRUE(key->EnumValue(0, value));
    EXPECT_EQ(value.name, u"Main");
    EXPECT_EQ(value.type, RegistryValueType::String);
    EXPECT_EQ(Text(value), u"/opt/quill/"); // a later line for the same name replaces the value in place
    ASSERT_TRUE(key->EnumValue(1, value));
    EXPECT_EQ(value.type, RegistryValueType::DWord);
    // DWord data is four bytes, lowest first: dword:0000002a becomes 0x2a, 0, 0, 0.
    EXPECT_EQ(value.data, (std::vector<unsigned char>{0x2a, 0, 0, 0}));
    ASSERT_TRUE(key->EnumValue(2, value));
    EXPECT_EQ(value.type, RegistryValueType::ExpandString);
    EXPECT_EQ(Text(value), u"%A%"); // continued hex line joined, not expanded
    ASSERT_TRUE(key->EnumValue(3, value));
    EXPECT_EQ(value.name, u"");
    EXPECT_EQ(Text(value), u"default");
    EXPECT_FALSE(key->EnumValue(4, value)); // "Gone" was deleted
}

TEST(RegistryFile, QueriesByNameIgnoringCaseAndUnescapes)
{
    RegFileRegistry registry;
    registry.Parse(kExport);
    RegistryValue value;
    const auto machine = registry.OpenKey(RegistryRoot::LocalMachine, u"SOFTWARE\\LinguaSuite\\AppInstallPath");
    ASSERT_TRUE(machine);
    ASSERT_TRUE(machine->QueryValue(u"MAIN", value));
    // "/opt/quill/" is 11 UTF-16 units; with the terminating zero that is 12 units, or 24 bytes.
    EXPECT_EQ(value.data.size(), (std::u16string(u"/opt/quill/").size() + 1) * 2); // terminating zero kept
    EXPECT_FALSE(machine->QueryValue(u"Gone", value));

    const auto user = registry.OpenKey(RegistryRoot::CurrentUser, u"Software\\Quote");
    ASSERT_TRUE(user);
    ASSERT_TRUE(user->QueryValue(u"say \"HI\"", value));
    EXPECT_EQ(Text(value), u"a\"b");
    EXPECT_FALSE(registry.OpenKey(RegistryRoot::LocalMachine, u"Software\\Quote"));
}

TEST(RegistryFile, ParentOfAKeyExistsAndOtherKeysDoNot)
{
    RegFileRegistry registry;
    registry.Parse(kExport);
    // A path that only begins a section header opens as a key. A path that cuts a component in
    // half does not open, and neither does the same path under another root.
    EXPECT_TRUE(registry.OpenKey(RegistryRoot::LocalMachine, u"SOFTWARE\\LinguaSuite"));
    EXPECT_FALSE(registry.OpenKey(RegistryRoot::LocalMachine, u"SOFTWARE\\Lingua"));
    EXPECT_FALSE(registry.OpenKey(RegistryRoot::Users, u"SOFTWARE\\LinguaSuite"));
}

TEST(RegistryFile, ReadsUtf16ExportsAsRegeditWritesThem)
{
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n"
        u"\"Caf\u00e9\"=\"\u65e5\u672c\"\r\n";
    // FF FE marks UTF-16 little-endian; each unit then follows low byte first, the layout the
    // parser must detect to read the non-ASCII name and value.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    RegFileRegistry registry;
    registry.Parse(bytes);
    const auto key = registry.OpenKey(RegistryRoot::LocalMachine, u"A");
    ASSERT_TRUE(key);
    RegistryValue value;
    ASSERT_TRUE(key->QueryValue(u"Caf\u00e9", value));
    EXPECT_EQ(Text(value), u"\u65e5\u672c");
}

TEST(RegistryFile, SystemRegistryFollowsTheEnvironment)
{
    ScratchFolder folder;
    const std::string path =
        folder.Write("system.reg", "Windows Registry Editor Version 5.00\n[HKEY_USERS\\X]\n\"v\"=\"1\"\n");
    setenv("LINGUA_REGISTRY_FILE", path.c_str(), 1);
    EXPECT_EQ(RegistryFilePath(), path);
    EXPECT_TRUE(SystemRegistry()->OpenKey(RegistryRoot::Users, u"X"));
    // The path is read again on each SystemRegistry call: pointing the variable at a missing file
    // makes the key vanish, and once the variable is unset RegistryFilePath falls back to a fixed
    // path.
    setenv("LINGUA_REGISTRY_FILE", (folder.Path() + "missing.reg").c_str(), 1);
    EXPECT_FALSE(SystemRegistry()->OpenKey(RegistryRoot::Users, u"X"));
    unsetenv("LINGUA_REGISTRY_FILE");
    EXPECT_EQ(RegistryFilePath(), "/etc/linguasuite/registry.reg");
}

} // namespace
