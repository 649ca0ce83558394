#pragma once
// A stand-in xdg-email first on PATH: it records its arguments (NUL
// separated) in a file and exits with a chosen code. PATH is restored at the end.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/ScratchFolder.h"

class StandInMailProgram {
public:
    // installed = false: PATH leads to no xdg-email at all.
    explicit StandInMailProgram(int exitCode = 0, bool installed = true)
    {
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        if (installed) {
            const std::string script = m_folder.Root() + "/xdg-email";
            // Like xdg-email, an option followed by an empty text is a
            // syntax error (exit 1).
            std::ofstream(script) << "#!/bin/sh\n"
                                     "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                                  << LogPath()
                                  << "'\n"
                                     "while [ $# -gt 0 ]; do\n"
                                     "  case \"$1\" in --subject|--attach) [ -n \"$2\" ] || exit 1; shift;; esac\n"
                                     "  shift\n"
                                     "done\n"
                                     "exit "
                                  << exitCode << "\n";
            chmod(script.c_str(), 0755);
            setenv("PATH", (m_folder.Root() + ":" + m_oldPath).c_str(), 1);
        } else {
            setenv("PATH", m_folder.Root().c_str(), 1);
        }
    }
    ~StandInMailProgram() { setenv("PATH", m_oldPath.c_str(), 1); }
    StandInMailProgram(const StandInMailProgram&) = delete;
    StandInMailProgram& operator=(const StandInMailProgram&) = delete;

    // The folder first on PATH (the only one when not installed).
    std::string Folder() const { return m_folder.Root(); }
    std::string LogPath() const { return m_folder.Root() + "/arguments"; }
    bool WasRun() const { return std::ifstream(LogPath()).good(); }

    std::vector<std::string> Arguments() const
    {
        std::ifstream in(LogPath(), std::ios::binary);
        std::vector<std::string> arguments;
        std::string argument;
        while (std::getline(in, argument, '\0'))
            arguments.push_back(argument);
        return arguments;
    }

private:
    ScratchFolder m_folder;
    std::string m_oldPath;
};
