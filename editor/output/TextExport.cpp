#include "editor/output/TextExport.h"

#include <cstdio>

#include "common/LineEnds.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "platform/FolderWalk.h"

namespace lingua {
namespace {

// A language code becomes a file name; one that could leave the folder, name
// no file or be cut short by the system (a zero byte) is refused.
bool IsUsableFileStem(const std::string& code)
{
    static const std::string kRefused("/\0", 2);
    return !code.empty() && code != "." && code != ".." && code.find_first_of(kRefused) == std::string::npos;
}

bool WriteWholeFile(const std::string& path, const std::string& content)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

} // namespace

std::string TextExportContent(const std::map<std::string, std::string>& pairs)
{
    std::string content;
    for (const auto& [english, newText] : pairs)
        AppendWithCrLf(content, "\"" + english + "\"=>(" + newText + ")\n");
    return content;
}

TextExportResult WriteTextExportFiles(CTextCatalogue& catalogue, const std::string& folder)
{
    TextExportResult result;
    const std::string base = platform::WithTrailingSeparator(folder);
    for (const auto& [code, pairs] : catalogue.Revisions()) {
        const std::string path = base + code + ".txt";
        result.paths.push_back(path);
        if (!IsUsableFileStem(code) || !WriteWholeFile(path, TextExportContent(pairs)))
            result.allWritten = false;
    }
    if (result.allWritten)
        catalogue.ClearUnreportedRevisions();
    return result;
}

} // namespace lingua
