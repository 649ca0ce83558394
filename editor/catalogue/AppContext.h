#pragma once
// LinguaDesk's single application-wide state; objects that live for the run
// belong here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageInfo.h"
#include "editor/localisation/CLanguage.h"

namespace lingua::editor::catalogue {

struct AppContext {
    // The UI string table; created by InitLanguages, released by start-up
    // after the last main window has closed.
    std::unique_ptr<localisation::CLanguage> uiStringTable;
    // Not owned; points into `languages`, or null. The language whose
    // translations the catalogue holds.
    LanguageInfo* currentLanguage = nullptr;
    std::u16string uiLanguageCode;
    bool uiRightToLeft = false;
    std::vector<LanguageInfo> languages;
    CTextCatalogue catalogue;
    // LinguaPatch's program file, which every package starts with. The
    // program hands in the copy linked into it.
    std::string_view patchImage;
};

} // namespace lingua::editor::catalogue
