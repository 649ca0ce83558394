// LinguaPatch's reading of its own file: the trailer, the two texts it points
// at, the revision document's entries and the folder list's folders.

#include "FuzzInputFile.h"

#include "common/CXmlDoc.h"
#include "platform/Registry.h"
#include "reviser/PackageReader.h"
#include "reviser/RevisionEntries.h"
#include "reviser/TargetFolders.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace lingua;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = WriteFuzzInput(data, size);
    std::string document;
    std::string folderList;
    reviser::PackageReadOptions options;
    options.inUseRetryDelay = std::chrono::milliseconds(0);
    if (!reviser::ReadPackage(path, document, folderList, options))
        return 0;
    CXmlDoc revisions;
    if (revisions.Parse(document))
        reviser::ReadRevisionEntries(revisions);
    const platform::RegFileRegistry noRegistry;
    for (const reviser::TargetFolder& folder : reviser::FindTargetFolders(folderList, noRegistry))
        reviser::FolderStartedText(folder.path, folder.label);
    return 0;
}
