#pragma once
// LinguaDesk's UI language: chosen once at start-up from the language-list
// entry that matches the system language, independent of the catalogue
// language the user edits.

#include <string>

namespace lingua::editor::localisation {

struct UiLanguage {
    std::u16string code = u"EN";
    bool rightToLeft = false;
};

// The UI language for the entry that matched the system language: its code
// and reading direction, or English left-to-right when nothing matched.
// Record is any type with `code` and `rightToLeft` members (LanguageInfo).
template <class Record>
UiLanguage UiLanguageFor(const Record* matched)
{
    UiLanguage ui;
    if (matched) {
        ui.code = matched->code;
        ui.rightToLeft = matched->rightToLeft;
    }
    return ui;
}

} // namespace lingua::editor::localisation
