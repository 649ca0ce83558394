#pragma once
// Finding and parsing every language file below LinguaDesk's folder.

#include <string>

namespace lingua::editor::catalogue {

class CTextCatalogue;

// Walks `folder` depth first (dot-entries skipped, no endless descent through
// folder links) and adds every language file that parses and has a root
// element to the catalogue's documents, in walk order; other files are
// skipped silently. False when `folder` itself cannot be listed.
bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder);

} // namespace lingua::editor::catalogue
