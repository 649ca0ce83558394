/*
 * Lists folders and walks folder trees depth first. ListFolder reads one folder by path and
 * follows links with stat, while the walker reads each folder through its handle with ReadEntries,
 * which looks at links without following them. Walk records the top folder and calls WalkOpen,
 * which reports files and decides, from the walk's trust and the `kept` flag, whether a link may
 * be followed. Each subfolder goes to EnterFolder, which checks the handle, narrows `kept` and
 * recurses only into a folder not yet entered. m_foldersThisWalk is cleared by every Walk, while
 * m_files lasts as long as the walker.
 */
#include "platform/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

// One listed entry; linkOwner and a stat-based inode are filled only when the entry's type had to
// be looked up.
struct WalkEntry {
    std::string name;
    bool isFolder = false;
    bool isFile = false;
    bool isLink = false;
    uid_t linkOwner = 0;
    ino_t inode = 0;
};

// The entries of an open folder, sorted by name, leaving out dot entries,
// pipes and devices. The handle stays open. False when the folder cannot be
// read.
bool ReadEntries(int folderHandle, std::vector<WalkEntry>& entries, int& error)
{
    entries.clear();
    // closedir closes the handle fdopendir was given, so the listing gets a handle of its own and
    // `folderHandle` stays open for the fstatat and openat calls made later.
    const int listHandle = ::openat(folderHandle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listHandle >= 0 ? fdopendir(listHandle) : nullptr;
    if (!dir) {
        error = errno;
        if (listHandle >= 0)
            ::close(listHandle);
        return false;
    }
    // readdir returns null both at the end and on an error; errno stays 0 only at the end, so it
    // is cleared before each read.
    errno = 0;
    while (const dirent* item = readdir(dir)) {
        WalkEntry entry;
        entry.name = item->d_name;
        // Skips ".", ".." and every hidden name alike.
        if (entry.name.empty() || entry.name[0] == '.')
            continue;
        entry.isFolder = item->d_type == DT_DIR;
        entry.isFile = item->d_type == DT_REG;
        entry.isLink = item->d_type == DT_LNK;
        entry.inode = item->d_ino;
        // d_type says nothing for a link's kind or on file systems that report DT_UNKNOWN, so the
        // entry itself is examined without following it.
        if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
            struct stat info {};
            if (fstatat(folderHandle, item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.isFolder = S_ISDIR(info.st_mode);
                entry.isFile = S_ISREG(info.st_mode);
                entry.isLink = S_ISLNK(info.st_mode);
                entry.linkOwner = info.st_uid;
                entry.inode = info.st_ino;
            } else {
                // The entry vanished since the listing; with all flags false it is dropped below
                // (for DT_LNK and DT_UNKNOWN, whose d_type set neither folder nor file).
                entry.isLink = false;
            }
        }
        if (entry.isFolder || entry.isFile || entry.isLink)
            entries.push_back(std::move(entry));
        // The fstatat or push_back may have set errno, which would pass for a read error.
        errno = 0;
    }
    // Entries read before a failing readdir are still kept and sorted, but the false return lets
    // the caller report the folder.
    error = errno;
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const WalkEntry& a, const WalkEntry& b) { return a.name < b.name; });
    return error == 0;
}

} // namespace

// An empty text becomes "/".
std::string WithTrailingSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Unlike ReadEntries, this keeps hidden names and lists pipes and devices as neither folder nor
// file; a link is judged by what it leads to.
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
            // stat follows the link, so a link that leads nowhere is neither folder nor file.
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

// A negative `fd` comes straight from a failed openat, so errno still holds that failure when it
// is reported.
void FolderWalker::EnterFolder(int fd, int depth, bool kept, const std::string& shown, const WalkCalls& calls)
{
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (calls.onProblem)
            calls.onProblem(shown, error);
        return;
    }
    const SharedFolder folder = std::make_shared<const FolderHandle>(fd);
    // insert's second is false for a folder already entered in this walk (through a link or a
    // loop), which is then skipped without a report.
    if (m_foldersThisWalk.insert({info.st_dev, info.st_ino}).second)
        WalkOpen(folder, info.st_dev, depth, kept && OnlyTrustedCanWrite(info), shown, calls);
}

bool FolderWalker::WalkOpen(const SharedFolder& folder, dev_t device, int depth, bool kept, const std::string& shown,
                            const WalkCalls& calls)
{
    std::vector<WalkEntry> entries;
    int error = 0;
    // A folder whose listing fails partway still has the entries read before the failure walked.
    const bool listed = ReadEntries(folder->Fd(), entries, error);
    if (!listed && calls.onProblem)
        calls.onProblem(shown, error);
    for (const WalkEntry& entry : entries) {
        const std::string path = shown + entry.name;
        if (entry.isFile) {
            // A plain file lies on its folder's device.
            if (m_files.insert({device, entry.inode}).second && calls.onFile)
                calls.onFile({path, folder, entry.name, device, entry.inode});
            continue;
        }
        const std::string subfolder = path + '/';
        if (entry.isLink) {
            Resolved target;
            ResolveProblem problem;
            const bool ownerTrusted = MayFollowLink(entry.linkOwner, m_trust);
            // Refused when MayFollowLink rejects the link's owner, or, for any trust but Any, when
            // a folder on the way down may be written by others.
            if (!ownerTrusted || (m_trust != LinkTrust::Any && !kept)) {
                struct stat info {};
                // Flag 0 follows the link, only to tell what it leads to; a link to a pipe or
                // device is passed over without a report.
                const bool seen = fstatat(folder->Fd(), entry.name.c_str(), &info, 0) == 0;
                if (calls.onLinkPassedOver && (!seen || S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)))
                    calls.onLinkPassedOver(path, !seen || S_ISDIR(info.st_mode),
                                           ownerTrusted ? LinkRefusal::InFolderOthersCan : LinkRefusal::OwnedByAnother);
                continue;
            }
            if (!ResolvePath(folder->Fd(), entry.name, path, m_trust, target, problem)) {
                // A link further on that may not be followed; a link that
                // leads nowhere is passed over silently.
                if (!problem.passedOverLink.empty() && calls.onLinkPassedOver)
                    calls.onLinkPassedOver(path, true, LinkRefusal::OwnedByAnother);
                continue;
            }
            if (S_ISREG(target.info.st_mode)) {
                // A file reached through a link is keyed by its target's device and inode, so it
                // and the same file listed directly count once.
                if (m_files.insert({target.info.st_dev, target.info.st_ino}).second && calls.onFile)
                    calls.onFile({path, target.parent, target.name, target.info.st_dev, target.info.st_ino});
                continue;
            }
            if (!S_ISDIR(target.info.st_mode))
                continue;
            // The top folder is depth 0: with a maxDepth of 2, folders at depth 2 are listed, but
            // their subfolders are reported with ENAMETOOLONG and not entered.
            if (depth >= m_maxDepth) {
                if (calls.onProblem)
                    calls.onProblem(subfolder, ENAMETOOLONG);
                continue;
            }
            // O_NOFOLLOW makes a target swapped for a link since it was resolved fail to open, and
            // EnterFolder reports that.
            EnterFolder(
                ::openat(target.parent->Fd(), target.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                depth + 1, kept, subfolder, calls);
            continue;
        }
        if (depth >= m_maxDepth) {
            if (calls.onProblem)
                calls.onProblem(subfolder, ENAMETOOLONG);
            continue;
        }
        // A folder replaced by a link since the listing fails to open here instead of being
        // followed.
        EnterFolder(::openat(folder->Fd(), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                    depth + 1, kept, subfolder, calls);
    }
    return listed;
}

bool FolderWalker::Walk(const SharedFolder& top, const std::string& shownFolder, const WalkCalls& calls)
{
    // Folders may be entered again in a later walk; m_files is not cleared, so files still count
    // once.
    m_foldersThisWalk.clear();
    const std::string shown = WithTrailingSeparator(shownFolder);
    struct stat info {};
    if (fstat(top->Fd(), &info) != 0) {
        if (calls.onProblem)
            calls.onProblem(shown, errno);
        return false;
    }
    // Recorded so that a link leading back to the top does not enter it a second time.
    m_foldersThisWalk.insert({info.st_dev, info.st_ino});
    // The walked folder itself is where the run was pointed; only the
    // folders below it are checked.
    return WalkOpen(top, info.st_dev, 0, true, shown, calls);
}

bool FolderWalker::Walk(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
                        const FolderProblem& onProblem)
{
    const std::string top = WithTrailingSeparator(folder);
    ResolveProblem problem;
    // AT_FDCWD lets a relative `folder` start from the working directory.
    const int handle = OpenFolder(AT_FDCWD, top, m_trust, problem);
    if (handle < 0) {
        if (onProblem)
            onProblem(top, problem.error);
        return false;
    }
    WalkCalls calls;
    // Captures `onFile` by reference; this is only safe because `calls` is used only within this
    // Walk call.
    calls.onFile = [&onFile](const FoundFile& file) { onFile(file.path); };
    calls.onProblem = onProblem;
    return Walk(std::make_shared<const FolderHandle>(handle), top, calls);
}

bool WalkFolder(const std::string& folder, const std::function<void(const std::string& path)>& onFile,
                const FolderProblem& onProblem)
{
    // A fresh walker has empty sets, trust Any and kMaxFolderDepth, so nothing found by other
    // walks is held back.
    return FolderWalker().Walk(folder, onFile, onProblem);
}

} // namespace lingua::platform
