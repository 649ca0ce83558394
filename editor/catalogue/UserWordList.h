#pragma once
// A translator's own words for the spelling check ("add to dictionary"):
// one word a line in a UTF-8 file of the user's.

#include <set>
#include <string>

namespace lingua::editor::catalogue {

// The words of the file; none when it is missing or unreadable. Blank lines
// and blanks around a word are ignored.
std::set<std::string> ReadUserWords(const std::string& path);

// Adds `word` to the file, creating it; false when it cannot be written.
bool AddUserWord(const std::string& path, const std::string& word);

} // namespace lingua::editor::catalogue
