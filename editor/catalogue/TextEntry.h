#pragma once
// One string of one language file, seen in the catalogue's language.

#include <cstddef>
#include <string_view>

namespace lingua::editor::catalogue {

// The texts are views into the catalogue's records, which never move a
// text; an entry lives no longer than its catalogue.
struct TextEntry {
    std::string_view english;     // UTF-8, never empty
    std::string_view translation; // UTF-8, may be empty
    std::string_view stringId;    // element name of the string, never empty
    // Where the string is: the catalogue's file and the string's record in it.
    std::size_t file = 0;
    std::size_t string = 0;
};

} // namespace lingua::editor::catalogue
