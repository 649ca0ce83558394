#pragma once
// What LinguaDesk asks of a translation memory, whichever store keeps it.
// Every operation reports failure by its result and leaves the reason in
// LastError(); a failed Store keeps nothing of its batch.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/memory/MemoryUnit.h"

namespace lingua::editor::memory {

class ITranslationMemory {
public:
    virtual ~ITranslationMemory() = default;

    // Keeps every unit, all or none. A unit whose English, language and text
    // are remembered already only takes the newer time and its installation.
    virtual bool Store(const std::vector<MemoryUnit>& units) = 0;
    // Units of `language` whose English may be like `english`: every unit
    // with that very English, and up to about `limit` more that share enough
    // of its letters to be worth ranking (short texts included).
    virtual bool Candidates(const std::string& english, const std::string& language, std::size_t limit,
                            std::vector<MemoryUnit>& units) = 0;
    // Units of `language` with exactly this English.
    virtual bool Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units) = 0;
    // Up to `limit` units of `language` whose English holds `phrase`,
    // ignoring case.
    virtual bool Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                            std::vector<MemoryUnit>& units) = 0;
    // Every unit, ordered by English, language and text.
    virtual bool ForEach(const std::function<void(const MemoryUnit&)>& visit) = 0;
    virtual bool Count(std::int64_t& units) = 0;
    virtual const std::string& LastError() const = 0;
};

} // namespace lingua::editor::memory
