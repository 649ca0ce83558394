#pragma once
// One string of one language file, seen in the catalogue's language.

#include <cstddef>
#include <string>

namespace lingua::editor::catalogue {

struct TextEntry {
    std::string english;     // UTF-8, never empty
    std::string translation; // UTF-8, may be empty
    std::string stringId;    // element name of the string, never empty
    // Where the string is: the catalogue's file and the string's record in it.
    std::size_t file = 0;
    std::size_t string = 0;
};

} // namespace lingua::editor::catalogue
