#pragma once
// The language list as exchange files name its languages: BCP 47 tags and
// gettext locales made from each language's locale id.

#include <string>
#include <vector>

#include "common/LanguageTags.h"
#include "editor/catalogue/LanguageInfo.h"

namespace lingua::editor::catalogue {

// Every language of the list with its locale ("zh_TW" for TW).
std::vector<TaggedLanguage> TaggedLanguages(const std::vector<LanguageInfo>& languages);

// The locale of language `code` ("de_DE"), or the code itself when the list
// has no locale for it: what a PO header's Language names.
std::string LocaleOfCode(const std::vector<LanguageInfo>& languages, const std::string& code);

// The same as a BCP 47 tag ("zh-TW"): what XLIFF's target language names.
std::string TagOfCode(const std::vector<LanguageInfo>& languages, const std::string& code);

} // namespace lingua::editor::catalogue
