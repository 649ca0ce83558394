#pragma once
// LinguaPatch keeps a handle on every folder that holds a language file
// from the walk to the save; the usual soft limit of 1024 open files is
// lower than what a large installation needs.

namespace lingua::platform {

// Raises this process's soft limit on open files to its hard limit.
void RaiseOpenFileLimit();

} // namespace lingua::platform
