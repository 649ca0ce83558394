#include "platform/ProgramPath.h"

#include <climits>
#include <unistd.h>

namespace lingua::platform {

std::string ProgramFilePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string ProgramFolder()
{
    const std::string path = ProgramFilePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace lingua::platform
