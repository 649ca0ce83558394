#pragma once
// LinguaDesk's own reader of language files: the bytes straight into string
// records in one pass, without a tree. It reads exactly what CXmlDoc's parse
// and LanguageFileRecords' walk over the tree read (every id, code and text,
// every line, the same files refused); the language-file fuzz target runs
// both on the same bytes and fails on any difference. TinyXML stays the
// reader of every file that is rewritten and the printer of every file written.

#include <string_view>

namespace lingua {

class LanguageFileRecords;

// Reads a whole language file (its bytes as they lie in the file, CR and all;
// no terminating zero needed, so a mapped file will do) into `records`.
// False when the tree's reading refuses it; the records are then empty and
// ParseError says why.
bool ReadLanguageFile(std::string_view bytes, LanguageFileRecords& records);

} // namespace lingua
