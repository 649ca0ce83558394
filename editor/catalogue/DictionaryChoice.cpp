/*
 * Picks the .aff file of a Hunspell dictionary for a language. DictionaryFor passes the user's
 * choice or, when that is empty, DefaultDictionaryName to FindDictionary. FindDictionary treats a
 * choice with a slash as a path and checks only that path. It tries a name first as an exact file
 * name and then as its part before the underscore, in every folder. Failing both, it scans the
 * folders for a file beginning with that part and an underscore. Every candidate goes through
 * Readable before it is returned.
 */
#include "editor/catalogue/DictionaryChoice.h"

#include "common/AsciiText.h"
#include "common/TextCodec.h"
#include "platform/FolderWalk.h"
#include "platform/SystemLanguage.h"
#include "platform/WholeFile.h"

namespace lingua::editor::catalogue {

namespace {

// The dictionary's reader blocks on a pipe and never ends on a device: the
// .aff must be a regular file that opens, and its .dic no special file.
bool Readable(const std::string& path)
{
    if (platform::KindOfPath(path) != platform::PathKind::RegularFile || platform::OpenForReadingError(path) != 0)
        return false;
    // Replaces the last four characters, the ".aff" that every caller has checked for or appended,
    // so "x/de_DE.aff" becomes "x/de_DE.dic".
    const std::string dic = path.substr(0, path.size() - 4) + ".dic";
    // Only a .dic whose kind is Special refuses the dictionary here; any other kind passes this
    // test.
    return platform::KindOfPath(dic) != platform::PathKind::Special;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::vector<std::string> SystemDictionaryFolders()
{
    return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

std::string DefaultDictionaryName(const LanguageInfo& language)
{
    // A zero primary id means no locale id is known; an empty name from the platform also falls
    // through to the lower-cased code.
    if (language.primaryLanguageId != 0) {
        std::string name = platform::LocaleNameFromLanguageId(language.primaryLanguageId, language.subLanguageId);
        if (!name.empty())
            return name;
    }
    std::string code = Utf16ToUtf8(language.code);
    for (char& c : code)
        c = AsciiLower(c);
    return code;
}

std::string FindDictionary(const std::string& choice, const std::vector<std::string>& folders)
{
    if (choice.empty())
        return {};
    // A slash marks a path: it is accepted only as given, ending in .aff and readable, and is
    // never looked up in the folders.
    if (choice.find('/') != std::string::npos)
        return EndsWith(choice, ".aff") && Readable(choice) ? choice : std::string();
    // For "de_DE" this is "de"; for a choice without an underscore it is the whole choice, so both
    // passes of the next loop try the same name.
    const std::string language = choice.substr(0, choice.find('_'));
    // Every folder is tried for the full name before any folder is tried for the shorter language
    // name.
    for (const std::string& name : {choice, language}) {
        for (const std::string& folder : folders) {
            const std::string path = folder + "/" + name + ".aff";
            if (Readable(path))
                return path;
        }
    }
    // Reached only when neither exact name is found. The first matching entry, in listing order,
    // of the first folder that has one wins; folders that cannot be listed are skipped.
    for (const std::string& folder : folders) {
        std::vector<platform::FolderEntry> entries;
        if (!platform::ListFolder(folder, entries))
            continue;
        for (const platform::FolderEntry& entry : entries)
            if (entry.isFile && entry.name.rfind(language + "_", 0) == 0 && EndsWith(entry.name, ".aff") &&
                Readable(folder + "/" + entry.name))
                return folder + "/" + entry.name;
    }
    return {};
}

std::string DictionaryFor(const LanguageInfo& language, const std::string& userChoice,
                          const std::vector<std::string>& folders)
{
    return FindDictionary(userChoice.empty() ? DefaultDictionaryName(language) : userChoice, folders);
}

} // namespace lingua::editor::catalogue
