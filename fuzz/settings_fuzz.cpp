// The settings readers on one text: the profile reader (single lookups and
// the indexed file), the profile writer's rewrite of it, the registry file
// and the folder list with the folders it names.

#include "FuzzInputFile.h"

#include "platform/FolderListIni.h"
#include "platform/ProfileString.h"
#include "platform/ProfileWriter.h"
#include "platform/Registry.h"
#include "reviser/TargetFolders.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace lingua;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string& path = WriteFuzzInput(data, size);

    platform::ReadProfileString(path, "Languages", "Lang1", "", 256);
    const platform::ProfileFile profile(path);
    for (const char* key : {"Lang0", "Lang1", "Count", "Path"})
        profile.Read("Languages", key, "-", 8);
    platform::WriteProfileString(path, "Languages", "Lang2", "DE,7,0,0");

    platform::RegFileRegistry registry;
    registry.Parse(text);
    platform::RegistryValue value;
    for (const char16_t* key : {u"SOFTWARE\\LinguaSuite\\AppInstallPath", u"Software\\Other"})
        if (const auto opened = registry.OpenKey(platform::RegistryRoot::LocalMachine, key))
            for (std::size_t i = 0; opened->EnumValue(i, value); ++i)
                platform::RegistryValueText(value);

    platform::FolderListIni folderList;
    folderList.Load(text);
    std::string saved;
    folderList.Save(saved, false);
    for (const reviser::TargetFolder& folder : reviser::FindTargetFolders(text, registry))
        reviser::FolderStartedText(folder.path, folder.label);
    return 0;
}
