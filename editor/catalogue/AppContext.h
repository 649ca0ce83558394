#pragma once
// LinguaDesk's single application-wide state; objects that live for the run
// belong here.

#include <string>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageInfo.h"

struct AppContext {
    // Not owned; points into `languages`, or null. The language whose
    // translations the catalogue holds.
    LanguageInfo* currentLanguage = nullptr;
    std::u16string uiLanguageCode;
    bool uiRightToLeft = false;
    std::vector<LanguageInfo> languages;
    CTextCatalogue catalogue;
};
