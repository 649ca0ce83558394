#pragma once
// The catalogue's English against a record of it: which translated strings
// now have other English, and how many strings came and went.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/english/EnglishRecord.h"

namespace lingua::editor::english {

// A string of the catalogue: its file and its record in that file.
using StringPlace = std::uint64_t;
inline StringPlace PlaceOf(std::size_t file, std::size_t string)
{
    return (static_cast<std::uint64_t>(file) << 32) | static_cast<std::uint32_t>(string);
}
inline std::size_t FileOf(StringPlace place)
{
    return static_cast<std::size_t>(place >> 32);
}
inline std::size_t StringOf(StringPlace place)
{
    return static_cast<std::size_t>(place & 0xffffffffu);
}

// place -> the English its translation was made for
using EnglishByPlace = std::unordered_map<StringPlace, std::string>;

struct Comparison {
    // Strings translated in the language whose English is no longer the
    // recorded one.
    EnglishByPlace changed;
    std::size_t newStrings = 0;
    std::size_t removedStrings = 0;
    // Untranslated strings whose English changed: nothing was made for the
    // old words, so the record just follows them.
    std::size_t followed = 0;
};

// Strings line up by file name and element name; an element name that
// occurs more than once in a file pairs in document order.
Comparison Compare(const catalogue::CTextCatalogue& catalogue, std::string_view code, const EnglishRecord& record);

// The record of every string of the catalogue with an English text: the
// English of `old` where it has one, else the English now.
std::string RecordBytes(const catalogue::CTextCatalogue& catalogue, std::string_view installation,
                        std::string_view code, const EnglishByPlace& old);

} // namespace lingua::editor::english
