/*
 * Checks spelling against a Nuspell dictionary, holding it behind a private Dictionary type so the
 * header needs no Nuspell include. The user's words are checked before the dictionary is
 * consulted. Load is the only way to build one.
 */
#include "editor/catalogue/SpellChecker.h"

#include <nuspell/dictionary.hxx>

#include <filesystem>

namespace lingua::editor::catalogue {

struct SpellChecker::Dictionary {
    nuspell::Dictionary nuspell;
};

SpellChecker::SpellChecker(std::unique_ptr<Dictionary> dictionary) : m_dictionary(std::move(dictionary)) {}

SpellChecker::~SpellChecker() = default;

std::unique_ptr<SpellChecker> SpellChecker::Load(const std::string& affPath, std::string& error)
{
    auto dictionary = std::make_unique<Dictionary>();
    // A failed load is caught: its message goes to `error` and no checker is returned.
    try {
        dictionary->nuspell.load_aff_dic(std::filesystem::path(affPath));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return std::unique_ptr<SpellChecker>(new SpellChecker(std::move(dictionary)));
}

// The given words replace every earlier user word rather than adding to them.
void SpellChecker::SetUserWords(std::set<std::string> words)
{
    m_userWords.clear();
    m_userWords.insert(words.begin(), words.end());
}

void SpellChecker::AddUserWord(const std::string& word)
{
    m_userWords.insert(word);
}

bool SpellChecker::IsCorrect(std::string_view word) const
{
    // The transparent set finds a view without copying it; the dictionary is asked only when no
    // user word matches.
    return m_userWords.find(word) != m_userWords.end() || m_dictionary->nuspell.spell(word);
}

std::vector<std::string> SpellChecker::Suggestions(std::string_view word) const
{
    std::vector<std::string> out;
    // Suggestions come from the dictionary alone, never from the user's words.
    m_dictionary->nuspell.suggest(word, out);
    return out;
}

// Each unknown word keeps the offset and length SpellingWords gave it.
std::vector<SpellingWord> SpellChecker::Misspelled(std::string_view text) const
{
    std::vector<SpellingWord> wrong;
    for (SpellingWord& word : SpellingWords(text))
        if (!IsCorrect(word.word))
            wrong.push_back(std::move(word));
    return wrong;
}

} // namespace lingua::editor::catalogue
