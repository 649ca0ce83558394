#pragma once
// Language tags as other tools write them (BCP 47 "de-DE", "zh-Hant", gettext
// "de_DE", any case) matched to the codes of a language list, whose languages
// are known by their code ("DE", "TW") and their locale ("de_DE", "zh_TW").

#include <string>
#include <string_view>
#include <vector>

namespace lingua {

struct TaggedLanguage {
    std::string code;   // as language files name it
    std::string locale; // "de_DE"; empty when unknown: the code stands for it
};

// "de_DE" as a BCP 47 tag: "de-DE".
std::string TagFromLocale(std::string_view locale);

// The code of the language `tag` names, or "" when it names none or
// several. A tag names a language by its code or its locale (case and '-'
// or '_' do not matter), else by its language subtag when one language of
// the list has it, or several and the tag's region or script picks one
// ("zh-Hant" the language of Taiwan, Hong Kong or Macao).
std::string MatchLanguageTag(std::string_view tag, const std::vector<TaggedLanguage>& languages);

} // namespace lingua
