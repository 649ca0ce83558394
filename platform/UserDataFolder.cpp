/*
 * Gives the user's data folder: XDG_DATA_HOME when it is absolute, else the home folder from HOME
 * or the real user's password entry. Trailing slashes are stripped and "/.local/share" is
 * appended; empty without either.
 */
#include "platform/UserDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lingua::platform {

std::string UserDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    std::string folder = home ? home : "";
    if (folder.empty()) {
        const passwd* entry = getpwuid(getuid());
        if (entry && entry->pw_dir)
            folder = entry->pw_dir;
    }
    if (folder.empty())
        return {};
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/.local/share";
}

} // namespace lingua::platform
