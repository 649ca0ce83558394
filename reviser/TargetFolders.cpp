/*
 * Builds the target-folder list in one map keyed by path. First come the string values under the
 * install-path registry key, then the numbered AP sections of the folder-list INI, read from AP1
 * upward until a section names no source. In each section the first source key present (Ini, Reg,
 * Windows, Partition, Path) decides the path, and Folder=0 cuts a file path back to its folder.
 * The map keeps the first label per path and sorts by code units, so registry labels win and the
 * result comes out ordered by path.
 */
#include "reviser/TargetFolders.h"

#include "common/TextCodec.h"
#include "platform/FolderListIni.h"
#include "platform/ProfileString.h"
#include "platform/Registry.h"
#include "platform/WindowsFolder.h"

#include <map>

namespace lingua::reviser {

namespace {

using platform::RegistryValue;
using platform::RegistryValueType;

// Names and data read from the registry must fit a buffer of this many
// characters, terminating zero included.
constexpr std::size_t kBufferChars = 259;
const char16_t* const kInstallPathKey = u"SOFTWARE\\LinguaSuite\\AppInstallPath";

// Ordered by UTF-16 code units; the first label for a path stays.
using DiscoveryTable = std::map<std::u16string, std::u16string>;

bool IsStringType(RegistryValueType type)
{
    return type == RegistryValueType::String || type == RegistryValueType::ExpandString;
}

// Up to and including the last backslash, else the last slash, else all.
std::u16string FolderPart(const std::u16string& text)
{
    // The backslash is preferred wherever it lies: "x\\y/z.exe" gives "x\\", though the slash
    // comes later.
    size_t cut = text.rfind(u'\\');
    if (cut == std::u16string::npos)
        cut = text.rfind(u'/');
    return cut == std::u16string::npos ? text : text.substr(0, cut + 1);
}

// Only string data of whole characters that ends with a zero character is
// text; anything else read as text could name any folder, even "/".
bool IsTerminatedText(const std::vector<unsigned char>& data)
{
    // The data are UTF-16 bytes: an even count whose last two bytes are zero. Six bytes
    // "A\0B\0\0\0" pass; five bytes, or data ending "B\0", do not.
    return data.empty() || (data.size() % 2 == 0 && data[data.size() - 1] == 0 && data[data.size() - 2] == 0);
}

// The text of a string value up to its first zero character.
std::u16string StringData(const RegistryValue& value)
{
    std::u16string text = platform::RegistryValueText(value);
    // Embedded zeros end the text, so only the part before the first one is kept.
    const size_t zero = text.find(u'\0');
    return zero == std::u16string::npos ? text : text.substr(0, zero);
}

void AddInstallPaths(const platform::IRegistry& registry, DiscoveryTable& table)
{
    const auto key = registry.OpenKey(platform::RegistryRoot::LocalMachine, kInstallPathKey);
    if (!key)
        return;
    RegistryValue value;
    for (std::size_t i = 0; key->EnumValue(i, value); ++i) {
        // A name over 258 characters or data over 518 bytes ends the enumeration, so values after
        // it are not read.
        if (value.name.size() + 1 > kBufferChars || value.data.size() > kBufferChars * 2)
            break;
        // The value's folder part becomes the path and its name the label; emplace keeps an
        // earlier label for the same path.
        if (IsStringType(value.type) && IsTerminatedText(value.data))
            table.emplace(FolderPart(StringData(value)), value.name);
    }
}

// The string value `name` of `path` below the root named `rootName`, or empty.
std::u16string ReadRegistryText(const platform::IRegistry& registry, const std::u16string& rootName,
                                const std::u16string& path, const std::u16string& name)
{
    platform::RegistryRoot root = platform::RegistryRoot::LocalMachine;
    platform::RegistryRootByName(rootName, root); // any other name means the local machine
    const auto key = registry.OpenKey(root, path);
    RegistryValue value;
    if (!key || !key->QueryValue(name, value) || !IsStringType(value.type))
        return {};
    // An oversized or unterminated value reads as empty, yet the section still counts as having a
    // source.
    const bool fits = value.data.size() <= kBufferChars * 2 && IsTerminatedText(value.data);
    return fits ? StringData(value) : std::u16string();
}

std::u16string AppendRelative(std::u16string folder, const std::u16string& relative)
{
    // Exactly one slash joins the parts: "C:/Win" and "//sys" give "C:/Win/sys".
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    size_t skip = 0;
    while (skip < relative.size() && relative[skip] == u'/')
        ++skip;
    return folder + relative.substr(skip);
}

// Reads keys of one INI section. A missing key gives nullptr, which Has tests and Text turns into
// an empty string, so a key that is present but empty still counts.
class SectionReader {
public:
    SectionReader(const CSimpleIniW& ini, const std::u16string& section) : m_ini(ini), m_section(section) {}
    const char16_t* Get(const char16_t* key) const { return m_ini.GetValue(m_section.c_str(), key, nullptr); }
    bool Has(const char16_t* key) const { return Get(key) != nullptr; }
    std::u16string Text(const char16_t* key) const
    {
        const char16_t* value = Get(key);
        return value ? std::u16string(value) : std::u16string();
    }

private:
    const CSimpleIniW& m_ini;
    std::u16string m_section;
};

// The path a section names; false when it has no source.
bool EvaluateSection(const SectionReader& s, const platform::IRegistry& registry, std::u16string& path)
{
    // Only the exact text "0" marks the source as naming a file; any other value, or none, means a
    // folder.
    const bool fileFlag = s.Has(u"Folder") && s.Text(u"Folder") == u"0";
    path.clear();
    // Only the first source key present counts, so a section with both Ini and Path uses the INI
    // value.
    if (s.Has(u"Ini")) {
        if (s.Has(u"Section") && s.Has(u"Key")) {
            // The profile read gets the same buffer limit as the registry reads, with an empty
            // default.
            path = Utf8ToUtf16(platform::ReadProfileString(Utf16ToUtf8(s.Text(u"Ini")), Utf16ToUtf8(s.Text(u"Section")),
                                                           Utf16ToUtf8(s.Text(u"Key")), "", kBufferChars));
            if (fileFlag)
                path = FolderPart(path);
        }
    } else if (s.Has(u"Reg")) {
        if (s.Has(u"Path") && s.Has(u"Key")) {
            path = ReadRegistryText(registry, s.Text(u"Reg"), s.Text(u"Path"), s.Text(u"Key"));
            if (fileFlag)
                path = FolderPart(path);
        }
    } else if (s.Has(u"Windows")) {
        std::u16string windows = Utf8ToUtf16(platform::WindowsFolder());
        if (windows.size() > kBufferChars)
            windows.resize(kBufferChars);
        path = AppendRelative(windows, s.Text(u"Windows"));
        // As a folder the path ends in a slash; as a file it is cut to its last slash, so
        // ".../system/app.ini" becomes ".../system/".
        if (!fileFlag) {
            if (path.back() != u'/')
                path += u'/';
        } else {
            const size_t cut = path.rfind(u'/');
            if (cut != std::u16string::npos)
                path.resize(cut + 1);
        }
    } else if (s.Has(u"Partition")) {
        // A drive letter "D" becomes "D:/".
        path = s.Text(u"Partition") + u":/";
    } else if (s.Has(u"Path")) {
        path = s.Text(u"Path");
    } else {
        // A section with no source key ends the numbering, so sections after a gap in the numbers
        // are never read.
        return false;
    }
    return true;
}

} // namespace

std::vector<TargetFolder> FindTargetFolders(const std::string& folderListText, const platform::IRegistry& registry)
{
    DiscoveryTable table;
    AddInstallPaths(registry, table);

    // An empty or unloadable list returns nothing, dropping the registry paths already gathered.
    if (folderListText.empty())
        return {};
    platform::FolderListIni folderList;
    if (!folderList.Load(folderListText))
        return {};

    // Sections whose source gave an empty path still keep the walk going.
    for (int n = 1;; ++n) {
        const SectionReader section(folderList, u"AP" + Utf8ToUtf16(std::to_string(n)));
        std::u16string path;
        if (!EvaluateSection(section, registry, path))
            break;
        // A path already found, from the registry or an earlier section, keeps its first label.
        table.emplace(path, section.Text(u"Name"));
    }

    std::vector<TargetFolder> folders;
    for (const auto& [path, label] : table) {
        // Empty paths, such as from an oversized registry value, are dropped here.
        if (!path.empty())
            folders.push_back({Utf16ToUtf8(path), label});
    }
    return folders;
}

std::vector<TargetFolder> FindTargetFolders(const std::string& folderListText)
{
    return FindTargetFolders(folderListText, *platform::SystemRegistry());
}

std::u16string FolderStartedText(const std::string& path, const std::u16string& label)
{
    const std::u16string folder = Utf8ToUtf16(path);
    return label.empty() ? folder : label + u": " + folder;
}

} // namespace lingua::reviser
