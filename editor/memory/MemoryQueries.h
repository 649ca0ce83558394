#pragma once
// What both stores agree on: which units may be kept and how short texts,
// which trigrams cannot find, are looked for.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/memory/MemoryUnit.h"

namespace lingua::editor::memory {

// Texts of fewer characters are also looked for by length: a trigram index
// finds none of them, or too few of their neighbours ("OK" beside "OK!").
constexpr std::int64_t kShortTextCharacters = 5;
// How much longer or shorter than a short text its neighbours may be.
constexpr std::int64_t kShortLengthSpread = 2;

// False with the reason for the first unit without English, language or
// text, or with a language code that is no code.
bool ValidUnits(const std::vector<MemoryUnit>& units, std::string& reason);

// A language tag: letters, then subtags of letters and digits after '-' or
// '_' ("DE", "pt-BR", "ZH_TW"), each one to eight long.
bool IsLanguageCode(const std::string& code);

} // namespace lingua::editor::memory
