#pragma once
// LinguaDesk's single application-wide state; objects that live for the run
// belong here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageInfo.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/localisation/CLanguage.h"

namespace lingua::editor::catalogue {

// The user's own record of the language chosen per installation folder.
class IUserLanguageMemory {
public:
    virtual ~IUserLanguageMemory() = default;
    // Empty when nothing is kept for `folder`.
    virtual std::string Recall(const std::string& folder) const = 0;
    virtual void Remember(const std::string& folder, const std::string& code) = 0;
    virtual void Forget(const std::string& folder) = 0;
};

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
    // LinguaDesk's shipped LinguaDesk.ini and LinguaDesk.xml (trailing '/'),
    // used where the installation carries none; empty: none shipped.
    std::string sharedDataFolder;
    // Keeps the chosen language where the installation's LinguaDesk.ini
    // cannot; null: only the installation keeps it. Not owned.
    IUserLanguageMemory* userLanguageMemory = nullptr;
    // LinguaPatch's program file, which every package starts with. The
    // program hands in the copy linked into it.
    std::string_view patchImage;
    // Dictionaries, glossaries and the consistency index of the quality checks.
    QualityContext quality;
};

} // namespace lingua::editor::catalogue
