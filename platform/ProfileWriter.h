#pragma once
// Writing one profile string: the counterpart of ReadProfileString.

#include <string>

#include "platform/FileResult.h"

namespace lingua::platform {

// Sets `key` in `section` of the INI file `iniPath` to `value`, changing only
// that value: every other line, comment, blank line and line ending stays as
// it was. Section and key match as ReadProfileString matches them (the first
// matching section, the first matching key in it). A missing key is added as
// "key=value" after the section's last line, a missing section is added at
// the end, a missing file is created. The file is replaced in one step (a
// temporary file renamed over it), so a failed write leaves the old file.
// Fails when the file cannot be read or written, is read-only (EACCES), or
// a text holds a line break or the key is empty (EINVAL).
FileResult WriteProfileString(const std::string& iniPath, const std::string& section, const std::string& key,
                              const std::string& value);

} // namespace lingua::platform
