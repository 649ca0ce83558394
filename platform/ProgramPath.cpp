/*
 * Finds the running program's file through /proc/self/exe and derives folders from it as resolved
 * absolute paths ending in '/', so callers can append names to them directly.
 */
#include "platform/ProgramPath.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace lingua::platform {

std::string ProgramFilePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, and a result that fills the whole buffer may have been
    // cut short, so that case counts as failure.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string ProgramFolder()
{
    const std::string path = ProgramFilePath();
    const auto slash = path.rfind('/');
    // A path without a slash, including the empty path returned on failure, yields "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string SharedDataFolder(const std::string& programFolder, const std::string& name)
{
    return ResolvedFolder(programFolder + "../share/" + name);
}

std::string ResolvedFolder(const std::string& folder)
{
    if (folder.empty())
        return {};
    char* real = realpath(folder.c_str(), nullptr);
    if (!real)
        return {};
    std::string path(real);
    std::free(real);
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    if (path.back() != '/')
        path += '/';
    return path;
}

} // namespace lingua::platform
