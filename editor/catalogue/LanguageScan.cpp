#include "editor/catalogue/LanguageScan.h"

#include <memory>

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "platform/FolderWalk.h"

namespace lingua::editor::catalogue {

bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder)
{
    std::vector<std::string> paths;
    const bool listed = platform::WalkFolder(folder, [&paths](const std::string& path) {
        if (IsLanguageFileName(path))
            paths.push_back(path);
    });
    // Parsed side by side, appended in the order of the walk.
    LoadDocumentsInOrder(paths, [&catalogue](std::size_t, std::unique_ptr<CXmlDoc> document) {
        if (!document || !document->FindElement("", 0))
            return;
        document->OutOfElement("");
        catalogue.AddDocument(std::move(document));
    });
    return listed;
}

} // namespace lingua::editor::catalogue
