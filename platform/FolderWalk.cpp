#include "platform/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

// Deeper than any installation; bounds the recursion where the limit on
// open files does not.
constexpr int kMaxFolderDepth = 4096;

struct WalkEntry {
    std::string name;
    bool isFolder = false;
    bool isFile = false;
    ino_t inode = 0; // of a file, or of what a link leads to
    dev_t device = 0;
    bool known = false; // device and inode are those of the target
};

// The entries of an open folder, sorted by name, leaving out dot entries,
// pipes, devices and links that lead nowhere. The handle stays open. False
// when the folder cannot be read.
bool ReadEntries(int folderHandle, std::vector<WalkEntry>& entries, int& error)
{
    entries.clear();
    const int listHandle = ::dup(folderHandle);
    DIR* dir = listHandle >= 0 ? fdopendir(listHandle) : nullptr;
    if (!dir) {
        error = errno;
        if (listHandle >= 0)
            ::close(listHandle);
        return false;
    }
    errno = 0;
    while (const dirent* item = readdir(dir)) {
        WalkEntry entry;
        entry.name = item->d_name;
        if (entry.name.empty() || entry.name[0] == '.')
            continue;
        entry.isFolder = item->d_type == DT_DIR;
        entry.isFile = item->d_type == DT_REG;
        entry.inode = item->d_ino;
        if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
            struct stat info {};
            if (fstatat(folderHandle, item->d_name, &info, 0) == 0) {
                entry.isFolder = S_ISDIR(info.st_mode);
                entry.isFile = S_ISREG(info.st_mode);
                entry.inode = info.st_ino;
                entry.device = info.st_dev;
                entry.known = true;
            }
        }
        if (entry.isFolder || entry.isFile)
            entries.push_back(std::move(entry));
        errno = 0;
    }
    error = errno;
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const WalkEntry& a, const WalkEntry& b) { return a.name < b.name; });
    return error == 0;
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

bool FolderWalker::WalkOpen(int folderHandle, dev_t device, int depth, const std::string& folder,
                            const std::function<void(const std::string&)>& onFile, const FolderProblem& onProblem)
{
    std::vector<WalkEntry> entries;
    int error = 0;
    const bool listed = ReadEntries(folderHandle, entries, error);
    if (!listed && onProblem)
        onProblem(folder, error);
    for (const WalkEntry& entry : entries) {
        const std::string path = folder + entry.name;
        if (entry.isFile) {
            // A plain file lies on its folder's device.
            if (m_files.insert({entry.known ? entry.device : device, entry.inode}).second)
                onFile(path);
            continue;
        }
        const std::string subfolder = path + '/';
        if (depth >= kMaxFolderDepth) {
            if (onProblem)
                onProblem(subfolder, ENAMETOOLONG);
            continue;
        }
        const int child = ::openat(folderHandle, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (child < 0 || fstat(child, &info) != 0) {
            const int openError = errno;
            if (child >= 0)
                ::close(child);
            if (onProblem)
                onProblem(subfolder, openError);
            continue;
        }
        if (m_foldersThisWalk.insert({info.st_dev, info.st_ino}).second)
            WalkOpen(child, info.st_dev, depth + 1, subfolder, onFile, onProblem);
        ::close(child);
    }
    return listed;
}

bool FolderWalker::Walk(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
                        const FolderProblem& onProblem)
{
    const std::string top = WithTrailingSeparator(folder);
    m_foldersThisWalk.clear();
    const int handle = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (handle < 0 || fstat(handle, &info) != 0) {
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        if (onProblem)
            onProblem(top, error);
        return false;
    }
    m_foldersThisWalk.insert({info.st_dev, info.st_ino});
    const bool listed = WalkOpen(handle, info.st_dev, 0, top, onFile, onProblem);
    ::close(handle);
    return listed;
}

bool WalkFolder(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
                const FolderProblem& onProblem)
{
    return FolderWalker().Walk(folder, onFile, onProblem);
}

} // namespace lingua::platform
