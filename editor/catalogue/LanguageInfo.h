#pragma once
// One language of the language list read from LinguaDesk.ini.

#include <string>

namespace lingua::editor::catalogue {

struct LanguageInfo {
    int index = 0;       // N of the keys Name%d / Lang%d, counted from 1
    std::u16string name; // display name
    std::u16string code; // element name of this language in language files
    bool rightToLeft = false;
    int primaryLanguageId = 0;
    int subLanguageId = 0; // 0 matches any sub-language
};

} // namespace lingua::editor::catalogue
