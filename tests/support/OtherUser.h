#pragma once
// An account without root's rights, for tests of installations that the
// user who runs a program cannot write (an installation owned by root).

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;
};

namespace other_user_detail {

inline std::optional<OtherUser> Lookup(const char* name)
{
    const passwd* entry = getpwnam(name);
    if (!entry || entry->pw_uid == 0)
        return std::nullopt;
    return OtherUser{entry->pw_uid, entry->pw_gid, name};
}

} // namespace other_user_detail

// Run as root: an existing unprivileged account ("linguatest", else
// "nobody"), or "linguatest" made with useradd; none when that fails too.
// Run as another user: that user, for whom root's files are not writable
// anyway. The tests then make the installation not writable with chmod.
inline std::optional<OtherUser> UnprivilegedUser()
{
    if (geteuid() != 0)
        return OtherUser{geteuid(), getegid(), "self"};
    for (const char* name : {"linguatest", "nobody"})
        if (auto user = other_user_detail::Lookup(name))
            return user;
    if (std::system("useradd --system --no-create-home --shell /usr/sbin/nologin linguatest >/dev/null 2>&1") != 0)
        return std::nullopt;
    return other_user_detail::Lookup("linguatest");
}

// The program and arguments that run `program` as `user`: through setpriv
// when this process is root, else directly.
inline std::vector<std::string> CommandAs(const OtherUser& user, const std::string& program,
                                          const std::vector<std::string>& arguments)
{
    std::vector<std::string> command;
    if (geteuid() == 0)
        command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
                   "--clear-groups", "--"};
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Makes this process act as `user` for file access until destroyed (only
// the effective ids change, so root's rights come back afterwards).
class ActingAs {
public:
    explicit ActingAs(const OtherUser& user)
    {
        if (geteuid() != 0 || setegid(user.gid) != 0)
            return;
        if (seteuid(user.uid) != 0) {
            setegid(0);
            return;
        }
        m_switched = true;
    }
    ~ActingAs()
    {
        if (m_switched) {
            if (seteuid(0) != 0 || setegid(0) != 0)
                std::abort(); // a test process must not go on without its rights
        }
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
    bool Switched() const { return m_switched; }

private:
    bool m_switched = false;
};
