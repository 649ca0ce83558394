#include "editor/catalogue/LanguageScan.h"

#include <memory>

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "platform/FolderWalk.h"

namespace lingua::editor::catalogue {

namespace {

using AddDocument = std::function<void(std::unique_ptr<CXmlDoc>)>;

bool Scan(const std::string& folder, const AddDocument& add, const std::function<void(int percent)>& progress)
{
    std::vector<std::string> paths;
    const bool listed = platform::WalkFolder(folder, [&paths](const std::string& path) {
        if (IsLanguageFileName(path))
            paths.push_back(path);
    });
    // Parsed side by side, taken here in the order of the walk.
    LoadDocumentsInOrder(paths, [&](std::size_t index, std::unique_ptr<CXmlDoc> document) {
        if (document && document->FindElement("", 0)) {
            document->OutOfElement("");
            add(std::move(document));
        }
        if (progress)
            progress(static_cast<int>((index + 1) * 100 / paths.size()));
    });
    return listed;
}

} // namespace

bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder)
{
    return Scan(folder, [&catalogue](std::unique_ptr<CXmlDoc> document) { catalogue.AddDocument(std::move(document)); },
                {});
}

bool ScanLanguageFilesWithEntries(CTextCatalogue& catalogue, const std::string& folder, const std::string& code,
                                  const std::function<void(int percent)>& progress)
{
    catalogue.StartLanguage(code);
    return Scan(
        folder,
        [&catalogue](std::unique_ptr<CXmlDoc> document) { catalogue.AddDocumentWithEntries(std::move(document)); },
        progress);
}

} // namespace lingua::editor::catalogue
