#pragma once
// Writes a changed language file back.

#include <string>

#include "platform/FileResult.h"

namespace lingua {
class CXmlDoc;
}

namespace lingua::reviser {

// The bytes of the file: the byte-order mark when the file had one, then
// TinyXML's document printer layout with CR LF line ends. False when the
// document could not be printed.
bool LanguageFileBytes(CXmlDoc& document, std::string& bytes);

// Replaces the file at path with `bytes`. A file that is read-only, or whose
// first write fails, gets its read-only attribute inverted for one more
// attempt and its old attributes back afterwards. The old bytes stay when
// both attempts fail; the reason given is that of the attempt on the file
// made writable.
platform::FileResult SaveLanguageFile(const std::string& path, const std::string& bytes);

} // namespace lingua::reviser
