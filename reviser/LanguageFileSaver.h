#pragma once
// Writes a changed language file back.

#include <string>

#include "common/FileReading.h"
#include "platform/FileResult.h"

namespace lingua {
class CXmlDoc;
}

namespace lingua::reviser {

// The bytes of the file: the byte-order mark when the file had one, then
// TinyXML's document printer layout with CR LF line ends. False when the
// document could not be printed.
bool LanguageFileBytes(CXmlDoc& document, std::string& bytes);

// Replaces the file `name` of the open folder `folderHandle` with `bytes`,
// only while it is the file `read`. A file that is read-only, or whose first
// write fails, gets its read-only attribute inverted for one more attempt and
// its old attributes back afterwards. The old bytes stay when both attempts
// fail; the reason given is that of the attempt on the file made writable.
platform::FileResult SaveLanguageFile(int folderHandle, const std::string& name, const FileIdentity& read,
                                      const std::string& bytes);

} // namespace lingua::reviser
