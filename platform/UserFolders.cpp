/*
 * Derives the XDG data, state and config folders from their variables or the home folder, and
 * makes folder chains for one user's files. CreateUserFolder walks base/own prefix by prefix
 * through MakeFolder and tightens modes only below base. CheckPrivateFolder refuses a folder that
 * is not the user's or that group or others may write, with an error category of its own.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lingua::platform {

namespace {

// A variable counts only when absolute; HOME, else the real user's password entry, gives the home
// folder.
std::string XdgFolder(const char* variable, const char* belowHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    std::string folder = home ? home : "";
    if (folder.empty()) {
        const passwd* entry = getpwuid(getuid());
        if (entry && entry->pw_dir)
            folder = entry->pw_dir;
    }
    if (folder.empty())
        return {};
    // Trailing slashes go before the suffix is added: HOME="/home/u//" gives
    // "/home/u/.local/share".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + belowHome;
}

} // namespace

std::string UserDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserStateFolder()
{
    return XdgFolder("XDG_STATE_HOME", "/.local/state");
}

std::string UserConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

namespace {

// Makes `folder` 0700 when missing; fails when it is no folder afterwards.
FileResult MakeFolder(const std::string& folder, bool tighten)
{
    // mkdir's mode is still narrowed by the umask; a folder made here needs no tightening.
    if (mkdir(folder.c_str(), 0700) == 0)
        return {};
    if (errno != EEXIST)
        return FileResult::FromErrno();
    struct stat link {};
    if (lstat(folder.c_str(), &link) != 0)
        return FileResult::FromErrno();
    struct stat status = link;
    // A link is followed only to check that a folder is behind it; it is never tightened.
    if (S_ISLNK(link.st_mode) && stat(folder.c_str(), &status) != 0)
        return FileResult::FromErrno();
    if (!S_ISDIR(status.st_mode))
        return FileResult::Failed(ENOTDIR);
    // Folders made before all went through here may let others in; only
    // ours, only the user's own and never through a link, are closed.
    if (tighten && !S_ISLNK(link.st_mode) && status.st_uid == geteuid() && (status.st_mode & 077) != 0 &&
        chmod(folder.c_str(), 0700) != 0)
        return FileResult::FromErrno();
    return {};
}

} // namespace

namespace {

// Gives the single refusal code 1 its name and text; CheckPrivateFolder keeps one static instance,
// which is what error codes are compared against.
class FolderRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lingua-folder"; }
    std::string message(int) const override { return "writable by other users"; }
};

} // namespace

FileResult CheckPrivateFolder(const std::string& folder)
{
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0)
        return FileResult::FromErrno();
    if (!S_ISDIR(status.st_mode))
        return FileResult::Failed(ENOTDIR);
    if (status.st_uid != geteuid())
        return FileResult::OwnedByAnotherUser();
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        static const FolderRefusalCategory category;
        return FileResult(std::error_code(1, category));
    }
    return {};
}

FileResult CreateUserFolder(const std::string& base, const std::string& own, std::string& folder)
{
    folder.clear();
    // A relative or empty base fails with ENOENT before anything is made.
    if (base.empty() || base[0] != '/')
        return FileResult::Failed(ENOENT);
    std::string path;
    std::size_t at = 1;
    const std::string whole = base + (own.empty() ? std::string() : "/" + own);
    // Each '/' from the second character on ends a prefix to make: base "/h/u" with own "a/b"
    // makes "/h", "/h/u", "/h/u/a" and "/h/u/a/b".
    while (at <= whole.size()) {
        std::size_t slash = whole.find('/', at);
        if (slash == std::string::npos)
            slash = whole.size();
        path = whole.substr(0, slash);
        // Empty pieces, from "//" or a trailing '/', make nothing.
        if (slash > at) {
            // Only prefixes longer than base lie inside `own` and are tightened; base and the
            // folders above it are left as found.
            const bool ours = path.size() > base.size();
            if (FileResult made = MakeFolder(path, ours); !made)
                return made;
        }
        at = slash + 1;
    }
    folder = whole;
    return {};
}

} // namespace lingua::platform
