#pragma once
// Finding and parsing every language file below LinguaDesk's folder.

#include <functional>
#include <string>

namespace lingua::editor::catalogue {

class CTextCatalogue;

// Walks `folder` depth first (dot-entries skipped, no endless descent through
// folder links) and adds every language file that parses and has a root
// element to the catalogue's files, as records, in walk order; other files are
// skipped, silently except for a file too large to read (over
// kMaxLanguageFileBytes, or no memory for it), which standard error names as
// "LinguaDesk! Could not be read: <file> (too large)". False when `folder`
// itself cannot be listed.
bool ScanLanguageFiles(CTextCatalogue& catalogue, const std::string& folder);

// The scan above with the entries of language `code` built file by file
// while the later files are still read: the files, entries and
// language code of ScanLanguageFiles followed by LoadLanguage(code).
// `progress` gets (i + 1) × 100 / m once the i-th of the m language files
// found has been taken, whether it parsed or not, so it ends at 100.
bool ScanLanguageFilesWithEntries(CTextCatalogue& catalogue, const std::string& folder, const std::string& code,
                                  const std::function<void(int percent)>& progress = {});

} // namespace lingua::editor::catalogue
