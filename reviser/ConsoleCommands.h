#pragma once
// --help, --show and --dry-run: they print and never write, and they need no
// display, so a maintainer can look into a package over ssh or under sudo.

#include "reviser/CommandLine.h"

#include <iosfwd>
#include <string>

namespace lingua::reviser {

// The text --help prints, naming the program as `programName`.
std::string HelpText(const std::string& programName);

// Runs line.command (not None) on the package at programPath; returns the
// exit code: 0 done, 1 the package or its revision document cannot be read,
// 2 a word on the line is no option, or the words contradict each other.
int RunConsoleCommand(const CommandLine& line, const std::string& programPath, std::ostream& out, std::ostream& err);

} // namespace lingua::reviser
