#pragma once
// Which installation LinguaDesk works on, and where its own files for it come
// from: what the installation carries wins, the files shipped with LinguaDesk
// stand in for what it lacks.

#include <string>
#include <vector>

namespace lingua::editor::catalogue {

// An installation counts as one when it holds LinguaDesk.ini or a language
// file ("...xml") in the folder itself or one folder below. Dot entries are
// passed over, as the scan passes them over.
bool HoldsInstallation(const std::string& folder);

// LinguaDesk.ini of the installation when it has one, else the shipped one
// in sharedFolder (when given), else the installation's (missing) path.
std::string SettingsFilePath(const std::string& folder, const std::string& sharedFolder);
// LinguaDesk.xml the same way.
std::string StringTablePath(const std::string& folder, const std::string& sharedFolder);
// Whether the installation carries its own LinguaDesk.ini.
bool HasOwnSettingsFile(const std::string& folder);

// What the command line asks for.
struct StartRequest {
    enum class Kind {
        Open,   // work on `folder`
        Ask,    // nothing to open: ask for a folder
        Help,   // print the usage and end
        Usage,  // a word not understood: `problem` says which, exit 2
        Missing // `problem` names a folder that cannot be opened, exit 1
    };
    Kind kind = Kind::Ask;
    // Resolved, with a trailing '/'.
    std::string folder;
    std::string problem;
};

// `arguments` without the program name. No argument: the program folder
// when it holds an installation, else Ask. One folder: that folder.
// "--help" or "-h": Help. Anything else beginning with '-', or a second
// folder: Usage.
StartRequest ReadStartRequest(const std::vector<std::string>& arguments, const std::string& programFolder);

// The text --help prints.
const char* UsageText();

} // namespace lingua::editor::catalogue
