#pragma once
// The memory in TMX 1.4b, the exchange format of translation memories:
// one translation unit per remembered translation, the English as its
// source. Reading is all or nothing: a file with bad XML or a bad language
// code is refused with the line and the reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/memory/ITranslationMemory.h"

namespace lingua::editor::memory {

struct TmxProblem {
    std::size_t line = 0; // 1-based; 0 when no line is to blame
    std::string reason;
};

struct TmxReading {
    std::vector<MemoryUnit> units;
    std::size_t withoutEnglish = 0; // translation units passed over: no English to key them
};

// The units of a TMX document; false with the problem when it is refused.
// A unit without a time of its own gets `now`.
bool ReadTmx(std::string_view document, std::int64_t now, TmxReading& reading, TmxProblem& problem);

// Reads and stores in one batch: nothing is kept unless everything is.
bool ImportTmx(ITranslationMemory& memory, std::string_view document, std::int64_t now, TmxReading& reading,
               TmxProblem& problem);

struct TmxWriting {
    std::string document;
    std::size_t written = 0;
    std::size_t unwritable = 0; // units holding what XML 1.0 cannot carry (control characters, broken UTF-8)
};

// Every unit of the memory; false when the store fails.
bool ExportTmx(ITranslationMemory& memory, TmxWriting& writing);

// "20261214T153000Z" for a time, and back; false for anything else.
std::string TmxDate(std::int64_t time);
bool ParseTmxDate(std::string_view text, std::int64_t& time);

} // namespace lingua::editor::memory
