#pragma once
// A file that is only ever appended to, where each append is on the disk
// before it returns (written, then fsync), so a crash or a power cut loses
// at most the append that was under way. One process holds it at a time:
// the file is locked on open (advisory, released by the system however the
// process ends) and a second opener is told so instead of writing beside it.
// A journal is the user's own: a file of another user is never read.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::platform {

enum class JournalOpen {
    Opened,
    HeldByAnother, // another process holds the lock
    Failed,        // OpenFailure() tells why; a file of another user is one
};

class CJournalFile {
public:
    CJournalFile() = default;
    ~CJournalFile();
    CJournalFile(const CJournalFile&) = delete;
    CJournalFile& operator=(const CJournalFile&) = delete;

    // Opens or creates `path` (mode 0600; its folder must exist) and locks it.
    JournalOpen Open(const std::string& path);
    bool IsOpen() const { return m_handle >= 0; }
    // Why the last Open failed.
    const FileResult& OpenFailure() const { return m_openFailure; }

    // The whole file as it is now; false when it cannot be read.
    bool ReadAll(std::string& bytes) const;
    // Appends `bytes` at the end and syncs them to the disk; a failed append
    // leaves the file as it was.
    FileResult Append(std::string_view bytes);
    // Puts `bytes` in place of the whole file at once: a new file, locked and
    // synced, renamed over the old one. A crash leaves the old file or the
    // new one, and the lock is never let go meanwhile.
    FileResult Replace(std::string_view bytes);
    void Close();

private:
    int m_handle = -1;
    std::string m_path;
    FileResult m_openFailure;
};

} // namespace lingua::platform
