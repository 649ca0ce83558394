#pragma once
// Runs a built program as a child process with an argument vector and a
// changed environment, standard input from /dev/null, and collects its
// standard output, standard error and exit code.

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ChildResult {
    bool started = false;
    int exitCode = -1; // -1 unless the child exited normally
    std::string out;
    std::string err;
};

// A child that was started and not yet waited for.
struct StartedChild {
    pid_t pid = 0;
    bool started = false;
    std::string outPath;
    std::string errPath;
};

// `unset`: variables removed from this process's environment for the child;
// `set`: variables added or replaced. Output goes through files in `scratch`.
inline StartedChild StartChild(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& unset, const std::map<std::string, std::string>& set,
                               const std::string& scratch)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool drop = set.count(name) > 0;
        for (const auto& u : unset)
            drop = drop || name == u;
        if (!drop)
            env.push_back(text);
    }
    for (const auto& [name, value] : set)
        env.push_back(name + "=" + value);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Children running side by side each get their own output files.
    static int started = 0;
    const std::string number = std::to_string(++started);
    const std::string outPath = scratch + "/child" + number + ".out";
    const std::string errPath = scratch + "/child" + number + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    StartedChild child;
    child.outPath = outPath;
    child.errPath = errPath;
    const int rc = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    child.started = rc == 0;
    return child;
}

// Waits for the child to end and collects what it wrote.
inline ChildResult FinishChild(const StartedChild& child)
{
    ChildResult result;
    if (!child.started)
        return result;
    result.started = true;
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    result.out = slurp(child.outPath);
    result.err = slurp(child.errPath);
    unlink(child.outPath.c_str());
    unlink(child.errPath.c_str());
    return result;
}

inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& unset, const std::map<std::string, std::string>& set,
                            const std::string& scratch)
{
    return FinishChild(StartChild(program, arguments, unset, set, scratch));
}
