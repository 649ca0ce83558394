#pragma once
// One language's spelling: a Hunspell dictionary read by Nuspell, and the
// user's own words on top of it.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/SpellingWords.h"

namespace lingua::editor::catalogue {

class SpellChecker {
public:
    // The dictionary whose .aff file is `affPath` (the .dic beside it); none
    // and `error` set when it cannot be read.
    static std::unique_ptr<SpellChecker> Load(const std::string& affPath, std::string& error);
    ~SpellChecker();

    // Words a translator added: correct in every language.
    void SetUserWords(std::set<std::string> words);
    void AddUserWord(const std::string& word);

    bool IsCorrect(std::string_view word) const;
    std::vector<std::string> Suggestions(std::string_view word) const;

    // The words of `text` the dictionary does not know.
    std::vector<SpellingWord> Misspelled(std::string_view text) const;

private:
    struct Dictionary;
    explicit SpellChecker(std::unique_ptr<Dictionary> dictionary);
    std::unique_ptr<Dictionary> m_dictionary;
    std::set<std::string, std::less<>> m_userWords;
};

} // namespace lingua::editor::catalogue
