/*
 * Checks units before either store keeps them. IsLanguageCode accepts a first subtag of letters
 * and later subtags of letters or digits, split by '-' or '_'; ValidUnits reports the first
 * failing unit.
 */
#include "editor/memory/MemoryQueries.h"

namespace lingua::editor::memory {

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool IsLanguageCode(const std::string& code)
{
    std::size_t subtag = 0;
    std::size_t length = 0;
    for (char c : code) {
        if (c == '-' || c == '_') {
            // A separator at the start or right after another, as in "-DE" or "pt--BR", leaves an
            // empty subtag.
            if (length == 0)
                return false;
            ++subtag;
            length = 0;
            continue;
        }
        if (!(IsLetter(c) || (subtag > 0 && IsDigit(c))) || ++length > 8)
            return false;
    }
    // An empty code, or one ending in a separator, fails here.
    return length > 0;
}

bool ValidUnits(const std::vector<MemoryUnit>& units, std::string& reason)
{
    for (const MemoryUnit& unit : units) {
        if (unit.english.empty() || unit.text.empty()) {
            reason = "a translation without English or without text cannot be remembered";
            return false;
        }
        if (!IsLanguageCode(unit.language)) {
            reason = "\"" + unit.language + "\" is no language code";
            return false;
        }
    }
    return true;
}

} // namespace lingua::editor::memory
