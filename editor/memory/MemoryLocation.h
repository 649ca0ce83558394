#pragma once
// Where the translator's own memory lives when no shared one is chosen.

#include <string>

namespace lingua::editor::memory {

// <user data folder>/LinguaSuite/TranslationMemory.sqlite; empty when the
// user has no data folder.
std::string DefaultMemoryFile();

} // namespace lingua::editor::memory
