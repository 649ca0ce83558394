#pragma once
// Which Hunspell dictionary serves a language of the list: the user's choice
// when there is one, else the one named by the language's locale id.

#include <string>
#include <vector>

#include "editor/catalogue/LanguageInfo.h"

namespace lingua::editor::catalogue {

// Where Debian puts Hunspell dictionaries.
std::vector<std::string> SystemDictionaryFolders();

// "de_DE" for German (7, 0); the lower-case code for a language without a
// known locale id.
std::string DefaultDictionaryName(const LanguageInfo& language);

// The .aff file for `choice`: a path to an .aff file as it stands, or a
// dictionary name looked up in `folders` in order: "de_DE.aff", then "de.aff",
// then the first "de_*.aff". Empty when there is none.
std::string FindDictionary(const std::string& choice, const std::vector<std::string>& folders);

// FindDictionary of the user's choice, else of the default name.
std::string DictionaryFor(const LanguageInfo& language, const std::string& userChoice,
                          const std::vector<std::string>& folders);

} // namespace lingua::editor::catalogue
