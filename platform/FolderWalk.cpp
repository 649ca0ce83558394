#include "platform/FolderWalk.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace lingua::platform {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

bool IdentifyFolder(const std::string& path, FolderId& id)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

bool Walk(const std::string& folder, std::set<FolderId>& onPath, const std::function<void(const std::string&)>& onFile)
{
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, entries))
        return false;
    for (const FolderEntry& entry : entries) {
        if (entry.name.empty() || entry.name[0] == '.')
            continue;
        const std::string path = folder + entry.name;
        if (!entry.isFolder) {
            if (entry.isFile)
                onFile(path);
            continue;
        }
        FolderId id;
        if (!IdentifyFolder(path, id) || onPath.count(id))
            continue;
        onPath.insert(id);
        Walk(path + '/', onPath, onFile);
        onPath.erase(id);
    }
    return true;
}

} // namespace

std::string WithTrailingSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    const std::string base = WithTrailingSeparator(folder);
    while (const dirent* item = readdir(dir)) {
        std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = item->d_type == DT_DIR;
        bool isFile = item->d_type == DT_REG;
        if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
            struct stat info {};
            const bool found = stat((base + name).c_str(), &info) == 0;
            isFolder = found && S_ISDIR(info.st_mode);
            isFile = found && S_ISREG(info.st_mode);
        }
        entries.push_back({std::move(name), isFolder, isFile});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

bool WalkFolder(const std::string& folder, const std::function<void(const std::string& path)>& onFile)
{
    const std::string top = WithTrailingSeparator(folder);
    std::set<FolderId> onPath;
    FolderId id;
    if (IdentifyFolder(top, id))
        onPath.insert(id);
    return Walk(top, onPath, onFile);
}

} // namespace lingua::platform
