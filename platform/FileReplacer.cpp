#include "platform/FileReplacer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

// Creates a new file with a fresh name "<folder>.<name>.<random>"; the
// process umask applies to `mode` as for any new file.
int CreateTemporaryFile(const std::string& folder, const std::string& name, mode_t mode, std::string& tempPath)
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
        tempPath = folder + "." + name + "." + suffix;
        const int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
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
    m_path = ReplacedFile(path, links);
    m_size = size;
    struct stat info {};
    // An existing file keeps its owner and permissions.
    m_replacing = stat(m_path.c_str(), &info) == 0;
    m_mode = info.st_mode & 07777;
    m_uid = info.st_uid;
    m_gid = info.st_gid;
    const size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    std::string tempPath;
    m_fd = CreateTemporaryFile(folder, name, m_replacing ? 0600 : newFileMode, tempPath);
    if (m_fd < 0)
        return FileResult::FromErrno();
    m_tempPath = tempPath;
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
    check(::close(m_fd) == 0);
    m_fd = -1;
    if (result)
        check(rename(m_tempPath.c_str(), m_path.c_str()) == 0);
    if (!result)
        unlink(m_tempPath.c_str());
    m_tempPath.clear();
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
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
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
                               LinkPolicy links)
{
    FileReplacer replacer;
    if (FileResult begun = replacer.Begin(path, 0, newFileMode, links); !begun)
        return begun;
    if (FileResult written = replacer.Write(bytes); !written)
        return written;
    return replacer.Commit();
}

} // namespace lingua::platform
