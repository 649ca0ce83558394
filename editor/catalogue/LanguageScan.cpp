#include "editor/catalogue/LanguageScan.h"

#include <memory>

#include "common/DocumentLoading.h"
#include "common/LanguageFile.h"
#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "platform/FolderWalk.h"

namespace lingua::editor::catalogue {

namespace {

using AddFile = std::function<void(std::unique_ptr<LanguageFileRecords>)>;

bool Scan(const std::string& folder, const AddFile& add, const std::function<void(int percent)>& progress)
{
    std::vector<std::string> paths;
    const bool listed = platform::WalkFolder(folder, [&paths](const std::string& path) {
        if (IsLanguageFileName(path))
            paths.push_back(path);
    });
    // Read side by side, taken here in the order of the walk; a file
    // without a root element has no records.
    ReadLanguageFilesInOrder(paths, [&](std::size_t index, std::unique_ptr<LanguageFileRecords> file) {
        if (file)
            add(std::move(file));
        if (progress)
            progress(static_cast<int>((index + 1) * 100 / paths.size()));
    });
    return listed;
}

} // namespace

bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder)
{
    return Scan(folder, [&catalogue](std::unique_ptr<LanguageFileRecords> file) { catalogue.AddFile(std::move(file)); },
                {});
}

bool ScanLanguageFilesWithEntries(CTextCatalogue& catalogue, const std::string& folder, const std::string& code,
                                  const std::function<void(int percent)>& progress)
{
    catalogue.StartLanguage(code);
    return Scan(
        folder,
        [&catalogue](std::unique_ptr<LanguageFileRecords> file) { catalogue.AddFileWithEntries(std::move(file)); },
        progress);
}

} // namespace lingua::editor::catalogue
