/*
 * Finds language files below a folder and feeds their parsed records to a CTextCatalogue. Scan
 * collects the matching paths from the folder walk, and ReadLanguageFilesInOrder then delivers
 * each result by its index into that list. The AddFile callback passed in by each public function
 * decides whether the catalogue takes records only or also builds entries.
 * ScanLanguageFilesWithEntries calls StartLanguage before any file is added.
 */
#include "editor/catalogue/LanguageScan.h"

#include <memory>

#include "common/DocumentLoading.h"
#include "common/FileReading.h"
#include "common/LanguageFile.h"
#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "platform/DebugOutput.h"
#include "platform/FolderWalk.h"

namespace lingua::editor::catalogue {

namespace {

using AddFile = std::function<void(std::unique_ptr<LanguageFileRecords>, std::string name)>;

// Where the file lies below the scanned folder.
std::string NameBelow(const std::string& folder, const std::string& path)
{
    const std::string top = platform::WithTrailingSeparator(folder);
    // A path under the folder loses that prefix, so files are named relative to it; any other path
    // is returned whole.
    return path.compare(0, top.size(), top) == 0 ? path.substr(top.size()) : path;
}

bool Scan(const std::string& folder, const AddFile& add, const std::function<void(int percent)>& progress)
{
    std::vector<std::string> paths;
    const bool listed = platform::WalkFolder(folder, [&paths](const std::string& path) {
        if (IsLanguageFileName(path))
            paths.push_back(path);
    });
    // Read side by side, taken here in the order of the walk; a file
    // without a root element has no records.
    ReadLanguageFilesInOrder(paths, [&](std::size_t index, std::unique_ptr<LanguageFileRecords> file, int problem) {
        // A null result with problem 0 is dropped silently; only a nonzero problem is reported.
        if (file)
            add(std::move(file), NameBelow(folder, paths[index]));
        else if (problem)
            platform::DebugOutput("LinguaDesk! Could not be read: " + paths[index] + " (" +
                                  LanguageFileProblemText(problem) + ")");
        if (progress)
            progress(static_cast<int>((index + 1) * 100 / paths.size()));
    });
    // The result reflects only whether the folder could be listed, not whether any file was read.
    return listed;
}

} // namespace

bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder)
{
    return Scan(folder,
                [&catalogue](std::unique_ptr<LanguageFileRecords> file, std::string name) {
                    catalogue.AddFile(std::move(file), std::move(name));
                },
                {});
}

bool ScanLanguageFilesWithEntries(CTextCatalogue& catalogue, const std::string& folder, const std::string& code,
                                  const std::function<void(int percent)>& progress)
{
    catalogue.StartLanguage(code);
    return Scan(
        folder,
        [&catalogue](std::unique_ptr<LanguageFileRecords> file, std::string name) {
            catalogue.AddFileWithEntries(std::move(file), std::move(name));
        },
        progress);
}

} // namespace lingua::editor::catalogue
