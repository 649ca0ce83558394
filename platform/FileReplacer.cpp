#include "platform/FileReplacer.h"

#include "platform/ReplacementTemporaries.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

std::uint64_t RandomSuffix()
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return WriterSuffix(generator());
}

// An unnamed file gets its name through its /proc entry; without /proc
// only a privileged process could name it.
bool CanNameUnnamedFiles()
{
    static const bool available = access("/proc/self/fd", F_OK) == 0;
    return available;
}

// A new file without a name in `folder`; -1 with errno EOPNOTSUPP when the
// file system (or the kernel) has no such files. The umask applies to `mode`.
int CreateUnnamedFile(int folder, mode_t mode)
{
    if (!CanNameUnnamedFiles()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    // Kernels before O_TMPFILE see only its O_DIRECTORY part.
    if (fd < 0 && (errno == EISDIR || errno == EINVAL))
        errno = EOPNOTSUPP;
    return fd;
}

// A new file with a fresh hidden name beside `name` in `folder`.
int CreateNamedFile(int folder, const std::string& name, mode_t mode, std::string& tempName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = ReplacementTemporaryName(name, RandomSuffix());
        const int fd = openat(folder, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    tempName.clear();
    return -1;
}

// The file a link leads to, so that replacing it keeps the link; the path
// itself for anything else, a dangling link included.
std::string ReplacedFile(const std::string& path, LinkPolicy links)
{
    struct stat info {};
    if (links != LinkPolicy::ReplaceTarget || lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* target = realpath(path.c_str(), nullptr);
    if (!target)
        return path;
    std::string resolved = target;
    std::free(target);
    return resolved;
}

} // namespace

FileReplacer::~FileReplacer()
{
    Discard();
}

FileResult FileReplacer::Begin(const std::string& path, std::uint64_t size, unsigned int newFileMode, LinkPolicy links)
{
    Discard();
    const std::string replaced = ReplacedFile(path, links);
    const size_t slash = replaced.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : replaced.substr(0, slash + 1);
    m_name = slash == std::string::npos ? replaced : replaced.substr(slash + 1);
    // O_PATH: a folder that may be written but not listed is no obstacle.
    m_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return FileResult::FromErrno();
    struct stat info {};
    // An existing file keeps its owner and permissions.
    m_replacing = fstatat(m_folder, m_name.c_str(), &info, 0) == 0;
    m_mode = info.st_mode & 07777;
    m_uid = info.st_uid;
    m_gid = info.st_gid;
    return Prepare(size, newFileMode);
}

FileResult FileReplacer::BeginReplacing(int folderHandle, const std::string& name, const FileIdentity& read,
                                        std::uint64_t size)
{
    Discard();
    m_folder = fcntl(folderHandle, F_DUPFD_CLOEXEC, 0);
    if (m_folder < 0)
        return FileResult::FromErrno();
    m_name = name;
    m_read = read;
    m_checkIdentity = true;
    struct stat info {};
    if (fstatat(m_folder, m_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !StillTheFileRead()) {
        Discard();
        return FileResult::NoLongerTheFileRead();
    }
    m_replacing = true;
    m_mode = info.st_mode & 07777;
    m_uid = info.st_uid;
    m_gid = info.st_gid;
    return Prepare(size, 0600);
}

bool FileReplacer::StillTheFileRead() const
{
    struct stat info {};
    return fstatat(m_folder, m_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)} == m_read;
}

FileResult FileReplacer::Prepare(std::uint64_t size, unsigned int newFileMode)
{
    m_size = size;
    const mode_t mode = m_replacing ? 0600 : newFileMode;
    m_fd = -1;
    if (m_temporary == TemporaryFile::Unnamed) {
        m_fd = CreateUnnamedFile(m_folder, mode);
        if (m_fd < 0 && errno != EOPNOTSUPP) {
            const FileResult failed = FileResult::FromErrno();
            Discard();
            return failed;
        }
    }
    if (m_fd < 0)
        m_fd = CreateNamedFile(m_folder, m_name, mode, m_tempName);
    if (m_fd < 0) {
        const FileResult failed = FileResult::FromErrno();
        Discard();
        return failed;
    }
    // Held until the temporary is renamed or removed, on a handle of its
    // own that outlives the writing one: a sweep leaves a held one alone
    // and knows one without a holder for a killed writer's.
    m_lock = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_lock >= 0)
        flock(m_lock, LOCK_EX | LOCK_NB);
    if (size > 0) {
        // Reserving the blocks now makes a full disk a failed call here
        // instead of a fault while the view is written.
        if (size > SIZE_MAX) {
            Discard();
            return FileResult::Failed(EFBIG);
        }
        if (const int reserved = posix_fallocate(m_fd, 0, static_cast<off_t>(size)); reserved != 0) {
            Discard();
            return FileResult::Failed(reserved);
        }
        void* view = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
        if (view == MAP_FAILED) {
            const FileResult failed = FileResult::FromErrno();
            Discard();
            return failed;
        }
        m_data = static_cast<unsigned char*>(view);
    }
    return {};
}

// Gives the complete unnamed file a hidden name beside the destination, from
// which it is renamed over it.
FileResult FileReplacer::LinkUnnamed()
{
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ReplacementTemporaryName(m_name, RandomSuffix());
        if (linkat(AT_FDCWD, self, m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_tempName = std::move(name);
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    return FileResult::FromErrno();
}

FileResult FileReplacer::Commit()
{
    if (m_fd < 0)
        return FileResult::Failed(EBADF);
    FileResult result;
    // Keeps the first failure: it is the one the user can act on.
    const auto check = [&result](bool ok) {
        if (!ok && result)
            result = FileResult::FromErrno();
    };
    if (m_data) {
        check(msync(m_data, static_cast<std::size_t>(m_size), MS_SYNC) == 0);
        munmap(m_data, static_cast<std::size_t>(m_size));
        m_data = nullptr;
    }
    if (m_replacing) {
        // Only a privileged writer can give the file back to another owner,
        // so a failure there is no failure of the write.
        [[maybe_unused]] const int owned = fchown(m_fd, m_uid, m_gid);
        check(fchmod(m_fd, m_mode) == 0);
    }
    if (result)
        check(fsync(m_fd) == 0);
    struct stat written {};
    if (result && fstat(m_fd, &written) == 0)
        m_written = {static_cast<std::uint64_t>(written.st_dev), static_cast<std::uint64_t>(written.st_ino)};
    if (result && m_tempName.empty())
        result = LinkUnnamed();
    check(::close(m_fd) == 0);
    m_fd = -1;
    if (result && m_checkIdentity && !StillTheFileRead())
        result = FileResult::NoLongerTheFileRead();
    if (result) {
        check(renameat(m_folder, m_tempName.c_str(), m_folder, m_name.c_str()) == 0);
        if (result)
            m_tempName.clear();
    }
    Discard();
    return result;
}

void FileReplacer::Discard()
{
    if (m_data) {
        munmap(m_data, static_cast<std::size_t>(m_size));
        m_data = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.empty()) {
        unlinkat(m_folder, m_tempName.c_str(), 0);
        m_tempName.clear();
    }
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
    m_checkIdentity = false;
}

FileResult FileReplacer::Write(std::string_view bytes)
{
    if (m_fd < 0 || m_data)
        return FileResult::Failed(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FileResult::FromErrno();
        }
        done += static_cast<std::size_t>(written);
    }
    m_size = bytes.size();
    return {};
}

FileResult ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned int newFileMode,
                               LinkPolicy links, TemporaryFile temporary)
{
    FileReplacer replacer(temporary);
    if (FileResult begun = replacer.Begin(path, 0, newFileMode, links); !begun)
        return begun;
    if (FileResult written = replacer.Write(bytes); !written)
        return written;
    return replacer.Commit();
}

} // namespace lingua::platform
