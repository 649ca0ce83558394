#include "platform/JournalFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lingua::platform {

CJournalFile::~CJournalFile()
{
    Close();
}

FileResult CreateFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return FileResult::FromErrno();
        if (slash == std::string::npos)
            break;
    }
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0)
        return FileResult::FromErrno();
    return S_ISDIR(status.st_mode) ? FileResult() : FileResult::Failed(ENOTDIR);
}

JournalOpen CJournalFile::Open(const std::string& path)
{
    Close();
    m_openFailure = FileResult();
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (FileResult made = CreateFolders(path.substr(0, slash)); !made) {
            m_openFailure = made;
            return JournalOpen::Failed;
        }
    }
    // Close-on-exec: a reviser started from here must not keep the lock
    // alive after LinguaDesk has gone.
    const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0) {
        m_openFailure = FileResult::FromErrno();
        return JournalOpen::Failed;
    }
    struct stat status {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_openFailure = FileResult::Failed(EINVAL);
        close(handle);
        return JournalOpen::Failed;
    }
    if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(handle);
        if (error == EWOULDBLOCK)
            return JournalOpen::HeldByAnother;
        m_openFailure = FileResult::Failed(error);
        return JournalOpen::Failed;
    }
    m_handle = handle;
    return JournalOpen::Opened;
}

bool CJournalFile::ReadAll(std::string& bytes) const
{
    bytes.clear();
    if (m_handle < 0)
        return false;
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = pread(m_handle, buffer, sizeof buffer, offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

FileResult CJournalFile::Truncate(std::uint64_t length)
{
    if (m_handle < 0)
        return FileResult::Failed(EBADF);
    if (ftruncate(m_handle, static_cast<off_t>(length)) != 0 || fsync(m_handle) != 0)
        return FileResult::FromErrno();
    return {};
}

FileResult CJournalFile::Append(std::string_view bytes)
{
    if (m_handle < 0)
        return FileResult::Failed(EBADF);
    struct stat before {};
    if (fstat(m_handle, &before) != 0)
        return FileResult::FromErrno();
    while (!bytes.empty()) {
        const ssize_t written = write(m_handle, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const FileResult failure = FileResult::FromErrno();
            // A half-written entry must not stand before the next one.
            [[maybe_unused]] const int cut = ftruncate(m_handle, before.st_size);
            return failure;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fdatasync(m_handle) != 0)
        return FileResult::FromErrno();
    return {};
}

void CJournalFile::Close()
{
    if (m_handle >= 0)
        close(m_handle);
    m_handle = -1;
}

} // namespace lingua::platform
