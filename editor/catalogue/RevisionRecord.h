#pragma once
// The revision record: every edit of the run, by language code and English
// text.

#include <functional>
#include <map>
#include <string>

namespace lingua::editor::catalogue {

// The new texts of one language: English text -> new text.
using LanguageRevisions = std::map<std::string, std::string, std::less<>>;

// language code -> (English text -> new text). std::string compares as
// unsigned bytes with a proper prefix first, the order both the revision
// document and the text export walk; a text can be looked up by view.
using RevisionRecord = std::map<std::string, LanguageRevisions, std::less<>>;

} // namespace lingua::editor::catalogue
