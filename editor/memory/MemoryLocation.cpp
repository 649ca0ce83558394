#include "editor/memory/MemoryLocation.h"

#include "platform/UserFolders.h"

namespace lingua::editor::memory {

std::string DefaultMemoryFile()
{
    // The memory's folder is the user's alone, whoever asks first.
    std::string folder;
    if (!platform::CreateUserFolder(platform::UserDataFolder(), "LinguaSuite", folder))
        return {};
    return folder + "/TranslationMemory.sqlite";
}

} // namespace lingua::editor::memory
