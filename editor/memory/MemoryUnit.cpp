/*
 * Passes each byte of a language code through AsciiUpper, giving the stored form.
 */
#include "editor/memory/MemoryUnit.h"

#include "common/AsciiText.h"

namespace lingua::editor::memory {

std::string NormalLanguageCode(std::string code)
{
    for (char& c : code)
        c = AsciiUpper(c);
    return code;
}

} // namespace lingua::editor::memory
