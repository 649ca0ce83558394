#pragma once
// Where the translator's own memory lives when no shared one is chosen.

#include <string>

namespace lingua::editor::memory {

// <user data folder>/LinguaSuite/TranslationMemory.sqlite, its folder made
// the user's alone (0700); empty when the user has no data folder or it
// cannot be made.
std::string DefaultMemoryFile();

} // namespace lingua::editor::memory
