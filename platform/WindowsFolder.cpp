/*
 * Gives WINDIR, or "/etc" when it is unset or empty, with trailing slashes trimmed but "/" kept.
 */
#include "platform/WindowsFolder.h"

#include <cstdlib>

namespace lingua::platform {

std::string WindowsFolder()
{
    const char* value = std::getenv("WINDIR");
    std::string folder = (value && *value) ? value : "/etc";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace lingua::platform
