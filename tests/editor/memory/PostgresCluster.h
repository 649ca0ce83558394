/*
 * This starts a private PostgreSQL server for the tests. The constructor finds the newest
 * installed server tools, makes a temporary folder, runs initdb there and starts the server on a
 * Unix socket in that folder. The first step that fails stops the setup and records its reason for
 * Problem, leaving Running false. Shared gives one instance per test program, NewDatabase adds
 * numbered databases to it, and the destructor stops the server and deletes the folder. Every tool
 * is launched through Run, as the user found by UnprivilegedUser.
 */
#pragma once
// A throw-away PostgreSQL server for the tests of the shared memory: its
// own cluster in a temporary folder, reached through a Unix socket there,
// started once per test program and stopped at its end. As root the server
// runs as an unprivileged user (PostgreSQL refuses root).

#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildRun.h"
#include "tests/support/OtherUser.h"

class PostgresCluster {
public:
    static PostgresCluster& Shared()
    {
        // The function-local static is built on the first call and destroyed at program exit,
        // which is when the server gets stopped.
        static PostgresCluster cluster;
        return cluster;
    }

    bool Running() const { return m_running; }
    // Why the server could not be started.
    const std::string& Problem() const { return m_problem; }

    // A new empty database and the connection string that reaches it.
    std::string NewDatabase()
    {
        // Names run memory1, memory2 and so on. The counter advances even when createdb fails, so
        // a name is never reused.
        const std::string name = "memory" + std::to_string(++m_databases);
        const ChildResult made = Run(m_tools + "/createdb", {"-h", m_folder, "-p", kPort, "-U", "lingua", name});
        if (made.exitCode != 0)
            return {};
        // libpq reads a host that begins with "/" as the folder of a Unix socket. On failure the
        // empty string is returned instead.
        return "host=" + m_folder + " port=" + kPort + " user=lingua dbname=" + name;
    }

    ~PostgresCluster()
    {
        // "-m immediate" stops the server without waiting for open connections, and "-w" waits
        // until it has stopped.
        if (m_running)
            Run(m_tools + "/pg_ctl", {"-D", m_folder + "/data", "-m", "immediate", "-w", "stop"});
        if (!m_folder.empty()) {
            std::error_code ignored;
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

private:
    // The port is fixed, but since the server listens on no TCP address it only names the socket
    // file inside the private folder.
    static constexpr const char* kPort = "54329";

    PostgresCluster()
    {
        m_tools = NewestServerTools();
        if (m_tools.empty()) {
            m_problem = "PostgreSQL's server programs are not installed (Debian package postgresql)";
            return;
        }
        const auto user = UnprivilegedUser();
        if (!user) {
            m_problem = "no unprivileged user to run PostgreSQL as";
            return;
        }
        m_user = *user;
        std::string pattern = "/tmp/lingua-pg-XXXXXX";
        // mkdtemp fills in the Xs in place, so the string's own buffer must be passed.
        if (!mkdtemp(pattern.data())) {
            m_problem = "no temporary folder";
            return;
        }
        m_folder = pattern;
        // Only when running as root is the folder handed to the other user, so that the server it
        // runs as can write there.
        if (geteuid() == 0 && chown(m_folder.c_str(), m_user.uid, m_user.gid) != 0) {
            m_problem = "cannot hand the temporary folder to " + m_user.name;
            return;
        }
        // Trust authentication for the user "lingua" lets the tests connect without a password.
        const ChildResult made = Run(m_tools + "/initdb", {"-D", m_folder + "/data", "-U", "lingua", "--auth=trust",
                                                           "-E", "UTF8", "--no-locale", "--no-sync"});
        if (made.exitCode != 0) {
            m_problem = "initdb failed: " + made.err;
            return;
        }
        // An empty listen_addresses turns off TCP, and "-k" puts the socket in the folder. Turning
        // fsync and full-page writes off is acceptable because the data is thrown away.
        const std::string options =
            "-k " + m_folder + " -p " + kPort + " -c listen_addresses= -c fsync=off -c full_page_writes=off";
        // "-w -t 60" makes pg_ctl return only once the server accepts connections, or after 60
        // seconds.
        const ChildResult started = Run(m_tools + "/pg_ctl", {"-D", m_folder + "/data", "-l", m_folder + "/server.log",
                                                              "-o", options, "-w", "-t", "60", "start"});
        if (started.exitCode != 0) {
            m_problem = "the PostgreSQL server did not start: " + started.out + started.err;
            return;
        }
        m_running = true;
    }

    ChildResult Run(const std::string& program, const std::vector<std::string>& arguments)
    {
        // CommandAs gives a whole argument vector whose first element is the program to start.
        const std::vector<std::string> command = CommandAs(m_user, program, arguments);
        const std::vector<std::string> rest(command.begin() + 1, command.end());
        // the child's output files are opened before it drops root's rights
        return RunChild(command.front(), rest, {}, {}, "/tmp");
    }

    // This globs each installed version's pg_ctl and reads the version from its folder name with
    // atof, so "16" becomes 16.0, and keeps the highest. A folder name that is not a number reads
    // as 0 and is never chosen. The result is empty when nothing matches.
    static std::string NewestServerTools()
    {
        glob_t found{};
        std::string newest;
        double newestVersion = 0;
        if (glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0)
            for (std::size_t i = 0; i < found.gl_pathc; ++i) {
                const std::filesystem::path bin = std::filesystem::path(found.gl_pathv[i]).parent_path();
                const double version = std::atof(bin.parent_path().filename().c_str());
                if (version > newestVersion) {
                    newestVersion = version;
                    newest = bin.string();
                }
            }
        globfree(&found);
        return newest;
    }

    std::string m_tools;
    // This stays empty until mkdtemp succeeds, so the destructor deletes only a folder it created.
    std::string m_folder;
    OtherUser m_user;
    std::string m_problem;
    bool m_running = false;
    int m_databases = 0;
};
