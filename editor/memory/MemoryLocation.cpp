#include "editor/memory/MemoryLocation.h"

#include "platform/UserFolders.h"

namespace lingua::editor::memory {

std::string DefaultMemoryFile()
{
    const std::string folder = platform::UserDataFolder();
    return folder.empty() ? std::string() : folder + "/LinguaSuite/TranslationMemory.sqlite";
}

} // namespace lingua::editor::memory
