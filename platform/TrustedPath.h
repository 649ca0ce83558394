#pragma once
// Reaching folders and files by handle, following only the links a run may
// trust. A program run as root on an installation where another user owns a
// folder must not let that user's links lead it (and its writes) out of the
// installation, so every name is looked up relative to an open folder, one
// component at a time, and a link is followed only when root or this
// process's user owns it (the kernel's own rule for protected links).

#include <memory>
#include <string>

#include <sys/stat.h>

namespace lingua::platform {

// Which links a walk or lookup follows.
enum class LinkTrust {
    Any,         // every link, as the system would
    OwnerOrRoot, // only links owned by root or by this process's user
};

// True when `trust` lets a link owned by `owner` be followed.
bool MayFollowLink(uid_t owner, LinkTrust trust);

// True when no one but root or this process's user can write into the
// folder `info` describes: another user who may write there could move a
// trusted relative link, or the folder holding it, and so change where it
// leads. Group and others' write bits count (an ACL granting more shows in
// the group bits), the sticky bit does not help.
bool OnlyTrustedCanWrite(const struct stat& info);

// An open folder, shared by everything found below it and closed with the
// last of them.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : m_fd(fd) {}
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};
using SharedFolder = std::shared_ptr<const FolderHandle>;

// Where a lookup ended.
struct Resolved {
    SharedFolder parent; // the folder holding the entry
    std::string name;    // the entry within it ("." when the path named a folder by its end)
    struct stat info {}; // of the entry, which is no link; st_mode 0 when it does not exist
};

// Why a lookup failed: the system's error number, and when a link was
// passed over, that link as the path's text names it.
struct ResolveProblem {
    int error = 0;
    std::string passedOverLink;
};

// Looks `path` up relative to `start` (a folder handle, or AT_FDCWD; an
// absolute path starts at "/"), following the links `trust` allows, at most
// 40 of them. `shownPath` is the path as messages name it. The last
// component may be missing (st_mode 0); every other must exist. False with
// `problem` filled otherwise; a link that may not be followed fails with
// EPERM.
bool ResolvePath(int start, const std::string& path, const std::string& shownPath, LinkTrust trust, Resolved& result,
                 ResolveProblem& problem);

// Opens the folder at `path` for listing through ResolvePath; -1 with
// `problem` filled when it cannot (ENOTDIR for a file).
int OpenFolder(int start, const std::string& path, LinkTrust trust, ResolveProblem& problem);

// The path the system gives an open handle (for messages and locks); empty
// when it has none.
std::string PathOfHandle(int fd);

} // namespace lingua::platform
