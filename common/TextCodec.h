#pragma once
// UTF-8 <-> UTF-16 conversion used wherever a text crosses from files
// (UTF-8 bytes) to paths and windows (UTF-16).

#include <string>
#include <string_view>

namespace lingua {

// Malformed UTF-8 sequences become U+FFFD, one per offending byte.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace lingua
