#pragma once
// The revision record: every edit of the run, by language code and English
// text.

#include <map>
#include <string>

namespace lingua::editor::catalogue {

// language code -> (English text -> new text). std::string compares as
// unsigned bytes with a proper prefix first, the order both the revision
// document and the text export walk.
using RevisionRecord = std::map<std::string, std::map<std::string, std::string>>;

} // namespace lingua::editor::catalogue
