#include "editor/catalogue/LanguageSetup.h"

#include "common/TextCodec.h"
#include "editor/catalogue/Installation.h"
#include "editor/catalogue/LanguageList.h"
#include "editor/catalogue/ProgramFiles.h"
#include "editor/localisation/UiLanguage.h"
#include "platform/ProfileString.h"
#include "platform/ProfileWriter.h"

namespace lingua::editor::catalogue {

namespace {

constexpr size_t kMaxSavedCodeChars = 127;

// The installation's LinguaDesk.ini keeps the choice where it can; the
// user's memory keeps it where the file cannot be written, or where the
// installation has none (creating one would hide the shipped language list).
void WriteSavedLanguage(const AppContext& context, const LanguageInfo& record, const std::string& programFolder)
{
    const std::string code = Utf16ToUtf8(record.code);
    IUserLanguageMemory* memory = context.userLanguageMemory;
    if (memory && !HasOwnSettingsFile(programFolder)) {
        memory->Remember(programFolder, code);
        return;
    }
    const bool written =
        static_cast<bool>(platform::WriteProfileString(programFolder + kSettingsFileName, "CONFIG", "LANG", code));
    if (!memory)
        return; // a settings file that cannot be written costs only the saved choice
    if (written)
        memory->Forget(programFolder);
    else
        memory->Remember(programFolder, code);
}

// What the user's memory holds was written only where the installation could
// not keep it, so it is the newer choice.
std::string SavedLanguage(const AppContext& context, const std::string& iniPath, const std::string& programFolder)
{
    if (context.userLanguageMemory) {
        const std::string remembered = context.userLanguageMemory->Recall(programFolder);
        if (!remembered.empty())
            return remembered;
    }
    return platform::ReadProfileString(iniPath, "CONFIG", "LANG", "", kMaxSavedCodeChars);
}

} // namespace

bool InitLanguages(AppContext& context, const std::string& programFolder, std::uint16_t systemLanguageId)
{
    const std::string iniPath = SettingsFilePath(programFolder, context.sharedDataFolder);
    context.currentLanguage = nullptr;
    context.languages = ReadLanguageList(iniPath);

    context.uiStringTable = std::make_unique<localisation::CLanguage>();
    if (!context.uiStringTable->Load(StringTablePath(programFolder, context.sharedDataFolder)))
        return false;

    LanguageInfo* current = nullptr;
    const std::string saved = SavedLanguage(context, iniPath, programFolder);
    if (!saved.empty())
        current = FindLanguageByCode(context.languages, Utf8ToUtf16(saved));
    if (!current)
        current = FindLanguageBySystemId(context.languages, systemLanguageId);
    SetCurrentLanguage(context, current, programFolder);

    const localisation::UiLanguage ui =
        localisation::UiLanguageFor(FindLanguageBySystemId(context.languages, systemLanguageId));
    context.uiLanguageCode = ui.code;
    context.uiRightToLeft = ui.rightToLeft;
    context.uiStringTable->SetLanguage(context.uiLanguageCode);
    return true;
}

void SetCurrentLanguage(AppContext& context, LanguageInfo* record, const std::string& programFolder)
{
    if (!record)
        return;
    context.currentLanguage = record;
    WriteSavedLanguage(context, *record, programFolder);
}

void SwitchLanguage(AppContext& context, LanguageInfo& record, const std::string& programFolder)
{
    context.currentLanguage = &record;
    context.catalogue.LoadLanguage(Utf16ToUtf8(record.code));
    WriteSavedLanguage(context, record, programFolder);
}

} // namespace lingua::editor::catalogue
