#include "editor/catalogue/LanguageSetup.h"

#include "common/TextCodec.h"
#include "editor/catalogue/LanguageList.h"
#include "editor/catalogue/ProgramFiles.h"
#include "editor/localisation/UiLanguage.h"
#include "platform/ProfileString.h"
#include "platform/ProfileWriter.h"

namespace lingua::editor::catalogue {

namespace {

constexpr size_t kMaxSavedCodeChars = 127;

void WriteSavedLanguage(const LanguageInfo& record, const std::string& programFolder)
{
    // A settings file that cannot be written costs only the saved choice.
    platform::WriteProfileString(programFolder + kSettingsFileName, "CONFIG", "LANG", Utf16ToUtf8(record.code));
}

} // namespace

bool InitLanguages(AppContext& context, const std::string& programFolder, std::uint16_t systemLanguageId)
{
    const std::string iniPath = programFolder + kSettingsFileName;
    context.currentLanguage = nullptr;
    context.languages = ReadLanguageList(iniPath);

    context.uiStringTable = std::make_unique<localisation::CLanguage>();
    if (!context.uiStringTable->Load(programFolder + kStringTableFileName))
        return false;

    LanguageInfo* current = nullptr;
    const std::string saved = platform::ReadProfileString(iniPath, "CONFIG", "LANG", "", kMaxSavedCodeChars);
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
    WriteSavedLanguage(*record, programFolder);
}

void SwitchLanguage(AppContext& context, LanguageInfo& record, const std::string& programFolder)
{
    context.currentLanguage = &record;
    context.catalogue.LoadLanguage(Utf16ToUtf8(record.code));
    WriteSavedLanguage(record, programFolder);
}

} // namespace lingua::editor::catalogue
