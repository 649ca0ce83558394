/*
 * Gives the user's state folder: XDG_STATE_HOME when it is absolute, else the home folder from
 * HOME or the real user's password entry. Trailing slashes are stripped and "/.local/state" is
 * appended; empty without either.
 */
#include "platform/UserStateFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lingua::platform {

std::string UserStateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return state;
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
    return folder + "/.local/state";
}

} // namespace lingua::platform
