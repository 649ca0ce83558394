#pragma once
// Text export files: one plain-text file per edited language (e.g. JPN.txt),
// each line "English"=>(new text), in the line form of the version lists.

#include <map>
#include <string>
#include <vector>

#include "editor/catalogue/RevisionRecord.h"
#include "platform/FileResult.h"

namespace lingua::editor::catalogue {
class CTextCatalogue;
}

namespace lingua::editor::output {

struct TextExportResult {
    // Every file the record asked for, in language order, written or not.
    std::vector<std::string> paths;
    // False when a language was refused or a file could not be written completely.
    bool allWritten = true;
    // Languages whose code no revision document can carry (see
    // UncarriedLanguages); they get no file.
    std::vector<std::string> refusedLanguages;
    // The first file that could not be written, and why; empty when none.
    std::string failedPath;
    platform::FileResult failure;
};

// The content of one language's file: a line per pair of `pairs` in record
// order, every LF (also one inside a text) written as CR LF, texts unescaped.
std::string TextExportContent(const catalogue::LanguageRevisions& pairs);

// Writes the files into `folder` (a trailing '/' is added where missing),
// creating or truncating them. Clears the unreported-revisions flag only when
// every language's file was written, so a failed export is not taken for a
// delivered one.
TextExportResult WriteTextExportFiles(catalogue::CTextCatalogue& catalogue, const std::string& folder);

// The same files for any record; touches no flag.
TextExportResult WriteTextExportRecord(const catalogue::RevisionRecord& record, const std::string& folder);

} // namespace lingua::editor::output
