#pragma once
// One remembered translation: an English text, the language it was
// translated into, the translation, when it went out and from which
// installation.

#include <cstdint>
#include <string>

namespace lingua::editor::memory {

struct MemoryUnit {
    std::string english;      // UTF-8, never empty
    std::string language;     // language code, upper case (NormalLanguageCode)
    std::string text;         // UTF-8, never empty
    std::int64_t time = 0;    // seconds since 1970-01-01 UTC
    std::string installation; // folder of the installation it was made on; may be empty
};

inline bool operator==(const MemoryUnit& a, const MemoryUnit& b)
{
    return a.english == b.english && a.language == b.language && a.text == b.text && a.time == b.time &&
           a.installation == b.installation;
}

// Codes compare without regard to ASCII case ("de" and "DE" are one
// language); the memory keeps them in upper case, as the catalogue names them.
std::string NormalLanguageCode(std::string code);

} // namespace lingua::editor::memory
