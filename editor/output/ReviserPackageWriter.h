#pragma once
// Writes a reviser package: LinguaPatch's program image followed by the
// revision document, the folder-list text and the package trailer.

#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace lingua::editor::output {

// Name of the folder-list file beside LinguaDesk.
constexpr const char* kFolderListFileName = "VxFolder.ini";

// VxFolder.ini of `programFolder` as SimpleIni loads and saves it (names and
// values trimmed, a repeated key once with its last value, comments kept,
// CR LF line ends, ANSI code page). Empty when the file is missing,
// unreadable or empty.
std::string FolderListText(const std::string& programFolder);

// Writes the package to `destination` (replacing an existing file, or a link
// of that name, only once the new one is complete; a new file is executable;
// nothing is written through a link). `programFolder` is
// LinguaDesk's folder, with or without trailing '/'. Fails with the system's
// reason when the package could not be written, with EACCES for a read-only
// destination (left as it is, mode included) and with EINVAL when the
// document holds a zero byte.
platform::FileResult WriteReviserPackage(const std::string& destination, std::string_view patchImage,
                                         const std::string& revisionDocument, const std::string& programFolder);

// The same with the program image read from a file.
platform::FileResult WriteReviserPackageFromImageFile(const std::string& destination, const std::string& patchImagePath,
                                                      const std::string& revisionDocument,
                                                      const std::string& programFolder);

} // namespace lingua::editor::output
