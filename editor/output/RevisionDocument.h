#pragma once
// The revision document: the XML text of every edit of the run that a reviser
// package carries to LinguaPatch.

#include <string>
#include <vector>

#include "editor/catalogue/RevisionRecord.h"

namespace lingua::editor::output {

using catalogue::RevisionRecord;

// The element name under which the edits of language `code` travel: EN2 for
// EN; else the code as it stands, when TinyXML reads that back as the code
// itself or as the code without its blanks ("JPN " is read as JPN, the
// element of the language files). Empty when no element name can carry it.
std::string LanguageElementName(const std::string& code);

// The languages of the revision record whose edits no document can carry,
// in record order. Save, the exports and Report refuse them.
std::vector<std::string> UncarriedLanguages(const RevisionRecord& record);

// The document of a revision record (one IDS_n entry per English text, EN
// first, then one element per language), leaving out the uncarried
// languages. Touches no flag: the command that delivers the document clears
// the unsaved-revisions flag.
std::string BuildRevisionDocument(const RevisionRecord& record);

} // namespace lingua::editor::output
