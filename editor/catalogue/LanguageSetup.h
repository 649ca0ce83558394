#pragma once
// Start-up choice of the catalogue language and the UI language, and the
// later change of catalogue language. The program folder (with its trailing
// '/') holds LinguaDesk.ini and LinguaDesk.xml.

#include <cstdint>
#include <string>

#include "editor/catalogue/AppContext.h"

namespace lingua::editor::catalogue {

// Reads the language list, creates and loads the UI string table, chooses
// the current language ([CONFIG] LANG, else the system language) and, on its
// own, the UI language and its reading direction from the system language.
// False when the string table cannot be loaded.
bool InitLanguages(AppContext& context, const std::string& programFolder, std::uint16_t systemLanguageId);

// Makes `record` (an entry of context.languages) the current language and
// writes its code to [CONFIG] LANG; null changes nothing.
void SetCurrentLanguage(AppContext& context, LanguageInfo* record, const std::string& programFolder);

// The Language menu's change: current language, entries rebuilt on this
// thread without progress, then [CONFIG] LANG written.
void SwitchLanguage(AppContext& context, LanguageInfo& record, const std::string& programFolder);

} // namespace lingua::editor::catalogue
