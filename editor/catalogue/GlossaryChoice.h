#pragma once
// Which glossary files the quality checks read: for the installation and for
// the user each, the file chosen in Glossary files…, else the glossary under
// its usual name (LinguaDesk-glossary.csv, then .tbx) in the installation's
// folder and in the user's LinguaSuite folder.

#include <string>
#include <vector>

#include "editor/catalogue/QualityContext.h"

namespace lingua::editor::catalogue {

inline constexpr const char* kGlossaryBaseName = "LinguaDesk-glossary";

// `...Choice`: the path chosen, blank for none; `...Folder`: with its
// trailing '/', empty when there is none.
std::vector<GlossaryFile> ChooseGlossaryFiles(const std::string& installationChoice,
                                              const std::string& installationFolder, const std::string& userChoice,
                                              const std::string& userFolder);

} // namespace lingua::editor::catalogue
