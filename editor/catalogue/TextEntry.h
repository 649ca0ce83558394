#pragma once
// One string of one language file, seen in the catalogue's language.

#include <string>

namespace lingua {
class CXmlDoc;
}

namespace lingua::editor::catalogue {

struct TextEntry {
    std::string english;         // UTF-8, never empty
    std::string translation;     // UTF-8, may be empty
    std::string stringId;        // element name of the string, never empty
    CXmlDoc* document = nullptr; // not owned: the catalogue owns documents
};

} // namespace lingua::editor::catalogue
