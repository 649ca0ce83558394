#pragma once
// A translator's own words for the spelling check ("add to dictionary"):
// one word a line in a UTF-8 file of the user's.

#include <optional>
#include <set>
#include <string>

namespace lingua::editor::catalogue {

// The words of the file; none when it is missing or unreadable. Blank lines
// and blanks around a word are ignored.
std::set<std::string> ReadUserWords(const std::string& path);

// The same, telling a missing file (no words yet: true) from one that exists
// but cannot be read, is no regular file or is too large (false, with the
// reason): a list that could not be read must never be written over.
bool ReadUserWordList(const std::string& path, std::set<std::string>& words, std::string& reason);

// Changes the list as the file holds it now: `removed` taken out, `added` put
// in, every other word kept (also those another LinguaDesk added meanwhile).
// False, with the reason, when the file cannot be read or written; it is
// then left as it is.
bool ChangeUserWords(const std::string& path, const std::set<std::string>& added, const std::set<std::string>& removed,
                     std::string& reason);

// `word` as the list keeps it: without blanks at the ends; nothing when it is
// empty or holds a blank or a control character inside (no dictionary word does).
std::optional<std::string> UserWord(const std::string& word);

// Replaces the file with `words`, one a line. The new list is written beside
// it and renamed over it, so a failure leaves the old list whole; false then,
// with the system's reason.
bool WriteUserWords(const std::string& path, const std::set<std::string>& words, std::string& reason);

// Adds `word` to the words the file holds, creating it; false when it is no
// word or the file cannot be read or written (`reason` then tells why).
bool AddUserWord(const std::string& path, const std::string& word, std::string& reason);

} // namespace lingua::editor::catalogue
