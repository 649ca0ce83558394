#pragma once
// Finds the folders whose language files LinguaPatch revises: install paths
// from the registry and the AP1, AP2, ... sections of the folder list.

#include <string>
#include <vector>

namespace lingua::platform {
class IRegistry;
}

namespace lingua::reviser {

struct TargetFolder {
    std::string path;     // UTF-8, used unchanged for file access
    std::u16string label; // shown in the report; may be empty
};

// Target folders in discovery order: sorted by path as UTF-16 code units,
// each path once with the label of the first source that named it (registry
// before folder list). An empty or undecodable folder-list text gives none.
std::vector<TargetFolder> FindTargetFolders(const std::string& folderListText, const platform::IRegistry& registry);

// The same over the system registry file (platform::SystemRegistry()).
std::vector<TargetFolder> FindTargetFolders(const std::string& folderListText);

// The text of the WM_FOLDER_STARTED message and of a report block's label:
// "label: path", or only the path when the label is empty.
std::u16string FolderStartedText(const std::string& path, const std::u16string& label);

} // namespace lingua::reviser
