/*
 * Decides whether a folder holds an installation, which settings file and string table to use for
 * it, and what the command line asks for. Whether a file exists is judged through folder listings:
 * a path counts only when its parent folder lists it as a file. The installation's own copy of a
 * file wins over the shared one, and when neither exists the installation's own path is still
 * returned.
 */
#include "editor/catalogue/Installation.h"

#include "editor/catalogue/ProgramFiles.h"
#include "platform/FolderWalk.h"
#include "platform/ProgramPath.h"

namespace lingua::editor::catalogue {

namespace {

// Matches the three letters "xml" at the end whether or not a dot comes before them, so "fooxml"
// counts too; the match is case-sensitive, so "A.XML" does not.
bool EndsInXml(const std::string& name)
{
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "xml") == 0;
}

// Lists the parent folder and looks for the name in it; a path without '/', a folder that cannot
// be listed, or an entry that is not a file gives false.
bool IsRegularFile(const std::string& path)
{
    std::vector<platform::FolderEntry> entries;
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || !platform::ListFolder(path.substr(0, slash + 1), entries))
        return false;
    const std::string name = path.substr(slash + 1);
    for (const platform::FolderEntry& entry : entries) {
        if (entry.name == name)
            return entry.isFile;
    }
    return false;
}

// depth 0: the folder itself; 1: its subfolders too.
bool HoldsLanguageFile(const std::string& folder, int depth)
{
    // Files in the folder itself are checked first, and only then are subfolders searched, one
    // level per depth; `folder` must end in a separator because entry names are appended to it.
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries))
        return false;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.name.front() == '.')
            continue;
        if (entry.isFile && EndsInXml(entry.name))
            return true;
    }
    if (depth == 0)
        return false;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder && entry.name.front() != '.' &&
            HoldsLanguageFile(platform::WithTrailingSeparator(folder + entry.name), depth - 1))
            return true;
    }
    return false;
}

std::string OwnOrShipped(const std::string& folder, const std::string& sharedFolder, const char* name)
{
    const std::string own = platform::WithTrailingSeparator(folder) + name;
    // An empty sharedFolder means there is no shipped copy to fall back on.
    if (sharedFolder.empty() || IsRegularFile(own))
        return own;
    const std::string shipped = platform::WithTrailingSeparator(sharedFolder) + name;
    // When neither copy exists the installation's own path is returned, so the result may name a
    // file that is not there.
    return IsRegularFile(shipped) ? shipped : own;
}

} // namespace

bool HoldsInstallation(const std::string& folder)
{
    const std::string top = platform::WithTrailingSeparator(folder);
    return IsRegularFile(top + kSettingsFileName) || HoldsLanguageFile(top, 1);
}

std::string SettingsFilePath(const std::string& folder, const std::string& sharedFolder)
{
    return OwnOrShipped(folder, sharedFolder, kSettingsFileName);
}

std::string StringTablePath(const std::string& folder, const std::string& sharedFolder)
{
    return OwnOrShipped(folder, sharedFolder, kStringTableFileName);
}

bool HasOwnSettingsFile(const std::string& folder)
{
    return IsRegularFile(platform::WithTrailingSeparator(folder) + kSettingsFileName);
}

StartRequest ReadStartRequest(const std::vector<std::string>& arguments, const std::string& programFolder)
{
    StartRequest request;
    std::string given;
    // Words are read in order and the first decisive one wins: "--help -x" prints the help, while
    // "-x --help" is a usage error.
    for (const std::string& word : arguments) {
        if (word == "--help" || word == "-h") {
            request.kind = StartRequest::Kind::Help;
            return request;
        }
        // A folder whose name begins with '-' is given as ./-name.
        if (word.empty() || word.front() == '-' || !given.empty()) {
            // An empty word, any other word beginning with '-', or a second folder is refused;
            // `problem` names that word, or says the name was empty.
            request.kind = StartRequest::Kind::Usage;
            request.problem = word.empty() ? "an empty folder name" : word;
            return request;
        }
        given = word;
    }
    if (!given.empty()) {
        // An empty resolved folder is reported as Missing, with the word as it was typed.
        request.folder = platform::ResolvedFolder(given);
        request.kind = request.folder.empty() ? StartRequest::Kind::Missing : StartRequest::Kind::Open;
        if (request.folder.empty())
            request.problem = given;
        return request;
    }
    // Without arguments the program folder is used as given, unresolved, when it holds an
    // installation; otherwise the request stays Ask.
    if (HoldsInstallation(programFolder)) {
        request.kind = StartRequest::Kind::Open;
        request.folder = programFolder;
    }
    return request;
}

const char* UsageText()
{
    return "Usage: LinguaDesk [FOLDER]\n"
           "Edits the translations of the installation in FOLDER. Without FOLDER, LinguaDesk works on the\n"
           "folder it stands in when that holds an installation, and otherwise asks for one.\n"
           "  -h, --help   print this text and end\n"
           "Exit codes: 0 done, 1 the folder cannot be opened or LinguaDesk could not start, 2 a word on\n"
           "the command line was not understood.\n";
}

} // namespace lingua::editor::catalogue
