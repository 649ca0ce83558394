#pragma once
// LinguaPatch's walk keeps a handle on every folder between the target and
// the folder it lists (besides a few for the files at hand); the usual soft
// limit of 1024 open files is lower than what a deep tree needs.

namespace lingua::platform {

// Raises this process's soft limit on open files to its hard limit.
void RaiseOpenFileLimit();

} // namespace lingua::platform
