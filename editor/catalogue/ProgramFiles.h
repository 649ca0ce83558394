#pragma once
// LinguaDesk's own files, all in its program folder (passed in with its
// trailing '/').

namespace lingua::editor::catalogue {

constexpr const char* kSettingsFileName = "LinguaDesk.ini";
constexpr const char* kStringTableFileName = "LinguaDesk.xml";
constexpr const char* kVersionFolderName = "Version/";

} // namespace lingua::editor::catalogue
