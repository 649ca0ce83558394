#pragma once
// LinguaPatch without a display: the whole flow on standard input and output.

namespace lingua::reviser {

// Runs the flow on this thread; returns the exit code (1 when the package
// cannot be read or a file could not be written, else 0).
int RunConsoleMode(bool silent);

} // namespace lingua::reviser
