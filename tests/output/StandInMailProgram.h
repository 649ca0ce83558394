#pragma once
// A stand-in xdg-email first on PATH: it records its arguments (NUL
// separated) in a file and exits with a chosen code. PATH is restored at the end.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/output/TempFolder.h"

class StandInMailProgram
{
  public:
    // installed = false: PATH leads to no xdg-email at all.
    explicit StandInMailProgram(int exitCode = 0, bool installed = true)
    {
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        if (installed) {
            const std::string script = m_folder.Path() + "/xdg-email";
            std::ofstream(script) << "#!/bin/sh\n"
                                     "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                                  << LogPath() << "'\nexit " << exitCode << "\n";
            chmod(script.c_str(), 0755);
            setenv("PATH", (m_folder.Path() + ":" + m_oldPath).c_str(), 1);
        } else {
            setenv("PATH", m_folder.Path().c_str(), 1);
        }
    }
    ~StandInMailProgram() { setenv("PATH", m_oldPath.c_str(), 1); }
    StandInMailProgram(const StandInMailProgram&) = delete;
    StandInMailProgram& operator=(const StandInMailProgram&) = delete;

    std::string LogPath() const { return m_folder.Path() + "/arguments"; }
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
    TempFolder m_folder;
    std::string m_oldPath;
};
