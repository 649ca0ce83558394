/*
 * Builds the list of glossary files to read, with the installation's entries before the user's.
 */
#include "editor/catalogue/GlossaryChoice.h"

#include "common/AsciiText.h"

namespace lingua::editor::catalogue {

namespace {

// A chosen path, trimmed of ASCII blanks, is the only entry for its side and is flagged true;
// without one, the usual name with .csv and then .tbx in `folder` is added, flagged false; with
// neither, nothing is added.
void AddGlossaries(std::vector<GlossaryFile>& files, const std::string& chosen, const std::string& folder)
{
    const std::string path = TrimmedAscii(chosen);
    if (!path.empty())
        files.push_back({path, true});
    else if (!folder.empty())
        for (const char* extension : {".csv", ".tbx"})
            files.push_back({folder + kGlossaryBaseName + extension, false});
}

} // namespace

std::vector<GlossaryFile> ChooseGlossaryFiles(const std::string& installationChoice,
                                              const std::string& installationFolder, const std::string& userChoice,
                                              const std::string& userFolder)
{
    std::vector<GlossaryFile> files;
    AddGlossaries(files, installationChoice, installationFolder);
    AddGlossaries(files, userChoice, userFolder);
    return files;
}

} // namespace lingua::editor::catalogue
