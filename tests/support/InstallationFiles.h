#pragma once
// How each file of a test installation is spelled, in one place: the folder
// list and the registry file that name target folders, and LinguaDesk's
// language settings and UI string table. Tests write the texts with
// ScratchFolder::Write.

#include <string>
#include <utility>
#include <vector>

namespace installation {

// A named folder: a folder-list section (no Name line when `name` is empty)
// or a registry value naming an installed program or folder.
struct Target {
    std::string name;
    std::string path;
};

// VxFolder.ini: one [APn] section per target, CR LF line ends.
inline std::string FolderList(const std::vector<Target>& targets)
{
    std::string text;
    for (size_t i = 0; i < targets.size(); ++i) {
        text += "[AP" + std::to_string(i + 1) + "]\r\n";
        if (!targets[i].name.empty())
            text += "Name=" + targets[i].name + "\r\n";
        text += "Path=" + targets[i].path + "\r\n";
    }
    return text;
}

// A registry file (LINGUA_REGISTRY_FILE) whose AppInstallPath key holds the
// targets; without targets only its header.
inline std::string RegistryFile(const std::vector<Target>& installPaths)
{
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    if (installPaths.empty())
        return text;
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\LinguaSuite\\AppInstallPath]\r\n";
    for (const Target& target : installPaths)
        text += "\"" + target.name + "\"=\"" + target.path + "\"\r\n";
    return text;
}

// One language of LinguaDesk.ini's [Lang] list: its name and its
// "CODE,primary id,sub id,..." line.
struct Language {
    std::string name;
    std::string line;
};

// LinguaDesk.ini: the [Lang] list, then `more` (further sections).
inline std::string LanguageSettings(const std::vector<Language>& languages, const std::string& more = "")
{
    std::string text = "[Lang]\n";
    for (size_t i = 0; i < languages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += "Name" + n + "=" + languages[i].name + "\nLang" + n + "=" + languages[i].line + "\n";
    }
    return text + more;
}

// One key of the UI string table with its text per language code.
struct UiString {
    std::string key;
    std::vector<std::pair<std::string, std::string>> texts;
};

// LinguaDesk's UI string table: one element per key, one child per language.
inline std::string StringTable(const std::vector<UiString>& strings)
{
    std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Table>\n";
    for (const UiString& string : strings) {
        table += "<" + string.key + ">";
        for (const auto& [code, text] : string.texts)
            table += "<" + code + ">" + text + "</" + code + ">";
        table += "</" + string.key + ">\n";
    }
    return table + "</Table>\n";
}

} // namespace installation
