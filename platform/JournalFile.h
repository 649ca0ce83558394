#pragma once
// A file that is only ever appended to, where each append is on the disk
// before it returns (written, then fsync), so a crash or a power cut loses
// at most the append that was under way. One process holds it at a time:
// the file is locked on open (advisory, released by the system however the
// process ends) and a second opener is told so instead of writing beside it.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::platform {

enum class JournalOpen {
    Opened,
    HeldByAnother, // another process holds the lock
    Failed,
};

class CJournalFile {
public:
    CJournalFile() = default;
    ~CJournalFile();
    CJournalFile(const CJournalFile&) = delete;
    CJournalFile& operator=(const CJournalFile&) = delete;

    // Opens or creates `path` (mode 0600, its folders 0700) and locks it.
    JournalOpen Open(const std::string& path);
    bool IsOpen() const { return m_handle >= 0; }
    // Why the last Open failed.
    const FileResult& OpenFailure() const { return m_openFailure; }

    // The whole file as it is now; false when it cannot be read.
    bool ReadAll(std::string& bytes) const;
    // Cuts the file to `length` bytes (a torn tail left by a crash), synced.
    FileResult Truncate(std::uint64_t length);
    // Appends `bytes` at the end and syncs them to the disk.
    FileResult Append(std::string_view bytes);
    void Close();

private:
    int m_handle = -1;
    FileResult m_openFailure;
};

// Creates `folder` and the folders above it that are missing, each 0700.
FileResult CreateFolders(const std::string& folder);

} // namespace lingua::platform
