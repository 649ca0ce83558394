/*
 * Names the hidden temporaries used while a file is replaced and removes the ones left behind. A
 * name is "." + replaced name + "." + 16 hex digits, and WriterSuffix puts the writer's process id
 * in the first eight of them. The sweep lists a folder through one handle, keeps only names that
 * ReplacedNameOf recognises, and removes an entry only when IsStale finds its writer gone or the
 * file unchanged for long enough.
 */
#include "platform/ReplacementTemporaries.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

constexpr std::size_t kSuffixDigits = 16;

bool IsLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Process ids never reach this (the kernel's largest pid_max); digits above
// it come from names that carry no process id.
constexpr std::uint64_t kMaxProcessId = 1u << 22;

// The process that named `entry`, or 0 when the name does not tell.
pid_t WriterOf(const char* entry)
{
    const std::string_view name(entry);
    const std::uint64_t digits =
        std::strtoull(std::string(name.substr(name.size() - kSuffixDigits, 8)).c_str(), nullptr, 16);
    return digits > 0 && digits <= kMaxProcessId ? static_cast<pid_t>(digits) : 0;
}

enum class Writer {
    Working, // holds its lock
    Gone,    // no longer runs
    Unknown,
};

Writer WriterOfTemporary(int folder, const char* entry)
{
    const int fd = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Writer::Unknown;
    // A shared, non-blocking lock fails with EWOULDBLOCK while another holds a conflicting lock on
    // the file; any other failure leaves the writer unknown.
    const bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0;
    const int error = errno;
    ::close(fd);
    if (locked)
        return error == EWOULDBLOCK ? Writer::Working : Writer::Unknown;
    const pid_t writer = WriterOf(entry);
    // kill with signal 0 only checks for the process; ESRCH means no such process, and this
    // process is never taken as gone.
    if (writer > 0 && writer != getpid() && ::kill(writer, 0) != 0 && errno == ESRCH)
        return Writer::Gone;
    return Writer::Unknown;
}

bool IsStale(int folder, const char* entry, const std::string& replacedName, std::chrono::seconds minimumAge)
{
    struct stat info {};
    if (fstatat(folder, entry, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        info.st_uid != geteuid())
        return false;
    // Beside the file it names, itself a file: a link of that name is no
    // reason to remove anything.
    struct stat replaced {};
    if (fstatat(folder, replacedName.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(replaced.st_mode))
        return false;
    switch (WriterOfTemporary(folder, entry)) {
    case Writer::Working:
        return false;
    case Writer::Gone:
        return true;
    case Writer::Unknown:
        break;
    }
    const std::time_t now = std::time(nullptr);
    // A modification time in the future is never stale.
    return info.st_mtime <= now && now - info.st_mtime >= minimumAge.count();
}

} // namespace

std::string ReplacementTemporaryName(std::string_view replacedName, std::uint64_t random)
{
    char suffix[kSuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random));
    std::string name = ".";
    name += replacedName;
    name += '.';
    name += suffix;
    return name;
}

std::uint64_t WriterSuffix(std::uint64_t random)
{
    return (static_cast<std::uint64_t>(getpid()) << 32) | (random & 0xffffffffu);
}

std::string ReplacedNameOf(std::string_view entry)
{
    // "." + at least one character + "." + the digits
    if (entry.size() < kSuffixDigits + 3 || entry.front() != '.')
        return {};
    const std::size_t dot = entry.size() - kSuffixDigits - 1;
    if (entry[dot] != '.')
        return {};
    for (std::size_t i = dot + 1; i < entry.size(); ++i)
        if (!IsLowerHex(entry[i]))
            return {};
    const std::string_view replaced = entry.substr(1, dot - 1);
    // Names "." and ".." are refused because the replaced name would then not be a file's name.
    if (replaced == "." || replaced == "..")
        return {};
    return std::string(replaced);
}

std::size_t SweepStaleTemporaries(const std::string& folder, std::chrono::seconds minimumAge)
{
    // An empty folder name means the current folder.
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return 0;
    const std::size_t removed = SweepStaleTemporariesAt(handle, minimumAge);
    ::close(handle);
    return removed;
}

std::size_t SweepStaleTemporariesAt(int folderHandle, std::chrono::seconds minimumAge)
{
    // A fresh readable descriptor is opened because an O_PATH handle cannot be listed, and
    // fdopendir takes ownership of it, so it is closed by closedir.
    const int handle = ::openat(folderHandle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return 0;
    DIR* listing = fdopendir(handle);
    if (!listing) {
        ::close(handle);
        return 0;
    }
    std::size_t removed = 0;
    // Every look and removal goes through the handle: a folder renamed
    // meanwhile is still the one listed.
    while (const dirent* entry = readdir(listing)) {
        const std::string replacedName = ReplacedNameOf(entry->d_name);
        if (replacedName.empty() || !IsStale(handle, entry->d_name, replacedName, minimumAge))
            continue;
        if (unlinkat(handle, entry->d_name, 0) == 0)
            ++removed;
    }
    closedir(listing);
    return removed;
}

} // namespace lingua::platform
