/*
 * Resolves a path one name at a time with openat on O_PATH handles and O_NOFOLLOW, so each link is
 * seen as itself. A link's owner is checked against the trust level, and its text is read through
 * that same handle before being put into the queue of names still to walk. Folders passed through
 * are held as shared handles, and the one holding the final entry outlives the walk inside
 * Resolved. OpenFolder builds on ResolvePath, and PathOfHandle asks /proc for a handle's path.
 */
#include "platform/TrustedPath.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

// The system's own limit on links in one lookup.
constexpr int kMaxLinks = 40;

// One name still to be looked up; fromPath decides whether it extends the text that names links in
// messages.
struct Component {
    std::string name;
    bool fromPath; // from the path given, not from a link's text
};

// Splits text at each '/', keeping empty pieces: "/a/" gives "", "a", "". The pieces go in front
// of `into`, so a link's target is walked before the names that followed the link.
void Split(const std::string& text, bool fromPath, std::deque<Component>& into)
{
    std::deque<Component> parts;
    std::size_t start = 0;
    // The <= lets a trailing '/' yield a final empty piece, so in "a/" the name "a" is not last
    // and must be a folder.
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back({text.substr(start, end - start), fromPath});
        start = end + 1;
    }
    into.insert(into.begin(), parts.begin(), parts.end());
}

SharedFolder Share(int fd)
{
    return std::make_shared<const FolderHandle>(fd);
}

// Records the error number and returns false, so each failure is a single return.
bool Fail(ResolveProblem& problem, int error)
{
    problem.error = error;
    return false;
}

} // namespace

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MayFollowLink(uid_t owner, LinkTrust trust)
{
    // Links owned by root count as trusted alongside the effective user's own; Any skips the owner
    // check.
    return trust == LinkTrust::Any || owner == 0 || owner == geteuid();
}

bool OnlyTrustedCanWrite(const struct stat& info)
{
    // Example: a folder of this user with mode 0775 fails on its group write bit; 0755 passes.
    return (info.st_uid == 0 || info.st_uid == geteuid()) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool ResolvePath(int start, const std::string& path, const std::string& shownPath, LinkTrust trust, Resolved& result,
                 ResolveProblem& problem)
{
    // Both outputs are reset first, so a missing final entry leaves info zeroed (st_mode 0) and a
    // failure leaves no folder from a former call.
    problem = {};
    result = {};
    if (path.empty())
        return Fail(problem, ENOENT);
    const bool absolute = path.front() == '/';
    // An absolute path starts at the root whatever `start` is; a relative one starts from a new
    // handle opened on `start`, so the caller's handle is never closed here.
    const int first = ::openat(absolute ? AT_FDCWD : start, absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (first < 0)
        return Fail(problem, errno);
    SharedFolder current = Share(first);
    std::deque<Component> components;
    Split(path, true, components);
    // The path's text up to the component looked at, for naming a link.
    std::string shown = absolute ? "/" : "";
    std::string lastShownLink;
    int links = 0;
    while (!components.empty()) {
        const Component component = components.front();
        components.pop_front();
        // Only the path's own names extend `shown`; names from a link's text do not, so messages
        // name links as the path gives them.
        if (component.fromPath && !component.name.empty()) {
            if (!shown.empty() && shown.back() != '/')
                shown += '/';
            shown += component.name;
        }
        // Empty pieces (from "//" or a trailing '/') and "." stay in the current folder.
        if (component.name.empty() || component.name == ".")
            continue;
        const bool last = components.empty();
        // With O_PATH, O_NOFOLLOW opens a link itself rather than its target, so the fstat below
        // sees the link and its owner.
        const int fd = ::openat(current->Fd(), component.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // Only the final name may be missing; the result then has parent and name, with info
            // still zeroed.
            if (last && errno == ENOENT) {
                result.parent = current;
                result.name = component.name;
                return true;
            }
            return Fail(problem, errno);
        }
        struct stat info {};
        if (fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return Fail(problem, error);
        }
        if (S_ISLNK(info.st_mode)) {
            // A link met inside another link's text is named by the path's own link that led
            // there; an empty name falls back to shownPath.
            const std::string linkShown = component.fromPath ? shown : lastShownLink;
            if (!MayFollowLink(info.st_uid, trust)) {
                ::close(fd);
                problem.passedOverLink = linkShown.empty() ? shownPath : linkShown;
                return Fail(problem, EPERM);
            }
            char target[PATH_MAX];
            // The link read through its own handle: the one whose owner was checked.
            const ssize_t length = readlinkat(fd, "", target, sizeof target);
            const int error = errno;
            ::close(fd);
            if (length < 0)
                return Fail(problem, error);
            // A target that fills the whole buffer may be cut short, so it fails with
            // ENAMETOOLONG; the 41st link followed fails with ELOOP.
            if (static_cast<std::size_t>(length) >= sizeof target || ++links > kMaxLinks)
                return Fail(problem, length >= static_cast<ssize_t>(sizeof target) ? ENAMETOOLONG : ELOOP);
            const std::string text(target, static_cast<std::size_t>(length));
            if (text.empty())
                return Fail(problem, ENOENT);
            lastShownLink = linkShown;
            // An absolute target restarts at the root; a relative one stays in the folder that
            // holds the link.
            if (text.front() == '/') {
                const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (root < 0)
                    return Fail(problem, errno);
                current = Share(root);
            }
            Split(text, false, components);
            continue;
        }
        // The final entry is kept by parent handle and name; its own O_PATH handle is closed here.
        if (last) {
            ::close(fd);
            result.parent = current;
            result.name = component.name;
            result.info = info;
            return true;
        }
        // A file in the middle of the path, as in "notes.txt/x", fails with ENOTDIR.
        if (!S_ISDIR(info.st_mode)) {
            ::close(fd);
            return Fail(problem, ENOTDIR);
        }
        // ".." of an open folder is its real parent, never a link.
        current = Share(fd);
    }
    // The path ended with a separator or "."; it names the current folder.
    result.parent = current;
    result.name = ".";
    // Here info is the folder's own, so a path such as "a/" or "a/." reports a folder.
    if (fstat(current->Fd(), &result.info) != 0)
        return Fail(problem, errno);
    return true;
}

int OpenFolder(int start, const std::string& path, LinkTrust trust, ResolveProblem& problem)
{
    Resolved found;
    if (!ResolvePath(start, path, path, trust, found, problem))
        return -1;
    // ResolvePath succeeds on a missing final name, so its zero st_mode becomes ENOENT here.
    if (found.info.st_mode == 0) {
        problem.error = ENOENT;
        return -1;
    }
    if (!S_ISDIR(found.info.st_mode)) {
        problem.error = ENOTDIR;
        return -1;
    }
    // The folder is opened again by name from its parent with O_NOFOLLOW, giving a handle that can
    // list it in place of the O_PATH one.
    const int fd = ::openat(found.parent->Fd(), found.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        problem.error = errno;
    return fd;
}

std::string PathOfHandle(int fd)
{
    char link[64];
    // /proc/self/fd/N is a link whose text is the path the kernel keeps for the handle.
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target);
    // Text not starting with '/', as the kernel gives for pipes and sockets, and text that may be
    // cut short both give empty.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || target[0] != '/')
        return {};
    return std::string(target, static_cast<std::size_t>(length));
}

} // namespace lingua::platform
