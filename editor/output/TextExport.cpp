#include "editor/output/TextExport.h"

#include <cerrno>

#include "common/LineEnds.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/output/RevisionDocument.h"
#include "platform/FolderWalk.h"
#include "platform/WholeFile.h"

namespace lingua::editor::output {

namespace {

// A language code becomes a file name; one that could leave the folder, name
// no file or be cut short by the system (a zero byte) is refused.
bool IsUsableFileStem(const std::string& code)
{
    static const std::string kRefused("/\0", 2);
    return !code.empty() && code != "." && code != ".." && code.find_first_of(kRefused) == std::string::npos;
}

} // namespace

std::string TextExportContent(const catalogue::LanguageRevisions& pairs)
{
    std::string content;
    for (const auto& [english, newText] : pairs)
        AppendWithCrLf(content, "\"" + english + "\"=>(" + newText + ")\n");
    return content;
}

TextExportResult WriteTextExportFiles(catalogue::CTextCatalogue& catalogue, const std::string& folder)
{
    TextExportResult result = WriteTextExportRecord(catalogue.Revisions(), folder);
    if (result.allWritten)
        catalogue.ClearUnreportedRevisions();
    return result;
}

TextExportResult WriteTextExportRecord(const catalogue::RevisionRecord& record, const std::string& folder)
{
    TextExportResult result;
    const std::string base = platform::WithTrailingSeparator(folder);
    for (const auto& [code, pairs] : record) {
        // Refused as everywhere else, though a file name might take it.
        if (LanguageElementName(code).empty()) {
            result.refusedLanguages.push_back(code);
            result.allWritten = false;
            continue;
        }
        const std::string path = base + code + ".txt";
        result.paths.push_back(path);
        const platform::FileResult written = IsUsableFileStem(code)
                                                 ? platform::WriteWholeFile(path, TextExportContent(pairs))
                                                 : platform::FileResult::Failed(EINVAL);
        if (!written) {
            result.allWritten = false;
            if (result.failedPath.empty()) {
                result.failedPath = path;
                result.failure = written;
            }
        }
    }
    return result;
}

} // namespace lingua::editor::output
