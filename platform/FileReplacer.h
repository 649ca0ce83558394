#pragma once
// Writes a file so that a failure never damages the file it replaces: the
// new bytes go into a temporary file in the same folder, which is renamed
// over the destination only once it is complete. The temporary has no name
// until then where the file system allows it, so a process killed while
// writing leaves nothing; everything happens relative to the folder's
// handle, so a folder renamed meanwhile keeps nothing either.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/FileReading.h"
#include "platform/FileResult.h"

namespace lingua::platform {

// What happens to a destination that is a link to a file.
enum class LinkPolicy {
    ReplaceLink,   // the link gives way to the new file; nothing is written through it
    ReplaceTarget, // the file it leads to is replaced and the link stays
};

// How the temporary file is made.
enum class TemporaryFile {
    Unnamed, // no name before the commit (O_TMPFILE); Named where the file system has no such files
    Named,   // a hidden name beside the destination from the start
};

class FileReplacer {
public:
    explicit FileReplacer(TemporaryFile temporary = TemporaryFile::Unnamed) : m_temporary(temporary) {}
    ~FileReplacer(); // discards an uncommitted temporary file
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Creates the temporary file beside `path` with its final `size` and maps
    // it writable. `newFileMode` applies when `path` does not exist yet (the
    // umask still applies); an existing file's permissions are kept.
    FileResult Begin(const std::string& path, std::uint64_t size, unsigned int newFileMode = 0666,
                     LinkPolicy links = LinkPolicy::ReplaceLink);
    // Replaces the regular file `name` of the open folder `folderHandle`,
    // only while it is the file `read` (the same device and inode): a link
    // or another file put in its place meanwhile is refused, and a file that
    // is gone is not made again. The new file goes into that very folder.
    FileResult BeginReplacing(int folderHandle, const std::string& name, const FileIdentity& read, std::uint64_t size);
    // The writable view; null for a size of 0.
    unsigned char* Data() { return m_data; }
    // Writes `bytes` into a temporary file begun with size 0 (no view); an
    // ordinary write spares the page faults of filling a fresh mapping.
    FileResult Write(std::string_view bytes);
    std::uint64_t Size() const { return m_size; }
    // Flushes the new bytes and renames them over the destination.
    FileResult Commit();
    // The file a successful Commit put in place.
    const FileIdentity& Written() const { return m_written; }
    // Removes the temporary file; the destination stays as it was.
    void Discard();

private:
    FileResult Prepare(std::uint64_t size, unsigned int newFileMode);
    FileResult LinkUnnamed();
    bool StillTheFileRead() const;

    TemporaryFile m_temporary;
    int m_folder = -1;      // handle of the destination's folder
    std::string m_name;     // the destination within it
    std::string m_tempName; // the temporary's name within it, once it has one
    int m_fd = -1;
    int m_lock = -1; // the temporary's lock, held until it is renamed or removed
    unsigned char* m_data = nullptr;
    std::uint64_t m_size = 0;
    unsigned int m_mode = 0;
    bool m_replacing = false; // the destination exists
    unsigned int m_uid = 0;
    unsigned int m_gid = 0;
    bool m_checkIdentity = false;
    FileIdentity m_read;
    FileIdentity m_written;
};

// Replaces the file at `path` with `bytes` through FileReplacer.
FileResult ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned int newFileMode = 0666,
                               LinkPolicy links = LinkPolicy::ReplaceLink,
                               TemporaryFile temporary = TemporaryFile::Unnamed);

} // namespace lingua::platform
