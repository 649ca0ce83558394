/*
 * Sets up the wide SimpleIni with one value per key and no multi-line values.
 */
#include "platform/FolderListIni.h"

#include "platform/AnsiCodePage.h"

namespace lingua::platform {

FolderListIni::FolderListIni() : CSimpleIniW(false, false, false)
{
    UseAnsiCodePageForIni();
}

bool FolderListIni::Load(std::string_view text)
{
    // LoadData returns a negative SI_Error on failure, so zero or above counts as loaded.
    return LoadData(text.data(), text.size()) >= 0;
}

} // namespace lingua::platform
