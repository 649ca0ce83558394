#include "editor/catalogue/LanguageScan.h"

#include <memory>

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "platform/FolderWalk.h"

namespace lingua {

bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder)
{
    return platform::WalkFolder(folder, [&catalogue](const std::string& path) {
        if (!IsLanguageFileName(path))
            return;
        auto document = std::make_unique<CXmlDoc>();
        if (!document->LoadFile(path) || !document->FindElement("", 0))
            return;
        document->OutOfElement("");
        catalogue.AddDocument(std::move(document));
    });
}

} // namespace lingua
