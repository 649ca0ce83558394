#include "platform/ReplacementTemporaries.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

namespace {

constexpr std::size_t kSuffixDigits = 16;

bool IsLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsStale(int folder, const char* entry, const std::string& replacedName, std::chrono::seconds minimumAge)
{
    struct stat info {};
    if (fstatat(folder, entry, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        info.st_uid != geteuid())
        return false;
    const std::time_t now = std::time(nullptr);
    if (info.st_mtime > now || now - info.st_mtime < minimumAge.count())
        return false;
    // Beside the file it names, itself a file: a link of that name is no
    // reason to remove anything.
    struct stat replaced {};
    return fstatat(folder, replacedName.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(replaced.st_mode);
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
    if (replaced == "." || replaced == "..")
        return {};
    return std::string(replaced);
}

std::size_t SweepStaleTemporaries(const std::string& folder, std::chrono::seconds minimumAge)
{
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return 0;
    const std::size_t removed = SweepStaleTemporariesAt(handle, minimumAge);
    ::close(handle);
    return removed;
}

std::size_t SweepStaleTemporariesAt(int folderHandle, std::chrono::seconds minimumAge)
{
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
