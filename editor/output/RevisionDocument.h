#pragma once
// The revision document: the XML text of every edit of the run that a reviser
// package carries to LinguaPatch.

#include <string>

class CTextCatalogue;

namespace lingua {

// Builds the document from the catalogue's revision record (one IDS_n entry
// per English text, EN first, then one element per language) and clears the
// unsaved-revisions flag. The record itself is left as it is.
std::string BuildRevisionDocument(CTextCatalogue& catalogue);

} // namespace lingua
