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

namespace {

bool WriteAll(int handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(handle, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The path still names the file open as `handle`.
bool StillNamed(const std::string& path, int handle)
{
    struct stat named {};
    struct stat open {};
    return lstat(path.c_str(), &named) == 0 && fstat(handle, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

} // namespace

JournalOpen CJournalFile::Open(const std::string& path)
{
    Close();
    m_openFailure = FileResult();
    // A compaction of the holder renames a new file over the path: the lock
    // taken on a file that lost its name meanwhile counts for nothing.
    for (int attempt = 0; attempt < 8; ++attempt) {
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
        if (status.st_uid != geteuid()) {
            // Planted in a folder others can write: its edits are no one's here.
            m_openFailure = FileResult::OwnedByAnotherUser();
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
        if (!StillNamed(path, handle)) {
            close(handle);
            continue;
        }
        m_handle = handle;
        m_path = path;
        return JournalOpen::Opened;
    }
    m_openFailure = FileResult::NoLongerTheFileRead();
    return JournalOpen::Failed;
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

FileResult CJournalFile::Append(std::string_view bytes)
{
    if (m_handle < 0)
        return FileResult::Failed(EBADF);
    struct stat before {};
    if (fstat(m_handle, &before) != 0)
        return FileResult::FromErrno();
    if (!WriteAll(m_handle, bytes) || fdatasync(m_handle) != 0) {
        const FileResult failure = FileResult::FromErrno();
        // A half-written entry must not stand before the next one.
        [[maybe_unused]] const int cut = ftruncate(m_handle, before.st_size);
        return failure;
    }
    return {};
}

FileResult CJournalFile::Replace(std::string_view bytes)
{
    if (m_handle < 0)
        return FileResult::Failed(EBADF);
    const std::string temporary = m_path + ".new";
    unlink(temporary.c_str()); // left by a crash during an earlier replacement
    const int handle = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0)
        return FileResult::FromErrno();
    FileResult result;
    if (flock(handle, LOCK_EX | LOCK_NB) != 0 || !WriteAll(handle, bytes) || fsync(handle) != 0 ||
        rename(temporary.c_str(), m_path.c_str()) != 0) {
        result = FileResult::FromErrno();
        unlink(temporary.c_str());
        close(handle);
        return result;
    }
    // The new name is on the disk before the old file's bytes may go.
    const std::size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    if (const int folderHandle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folderHandle >= 0) {
        fsync(folderHandle);
        close(folderHandle);
    }
    close(m_handle);
    m_handle = handle;
    return {};
}

void CJournalFile::Close()
{
    if (m_handle >= 0)
        close(m_handle);
    m_handle = -1;
    m_path.clear();
}

} // namespace lingua::platform
