#pragma once
// Consistency within one language: the same English translated differently,
// and different English given the same translation, across strings and
// files. Texts count as the same when they differ only in
// - accelerator marks ("&Close", "Schl&ießen", "閉じる(&C)"),
// - blanks at the ends and a final full stop, ellipsis or colon,
// - letter case ("Close" and "close").
// Everything else, other punctuation and placeholders included, makes two
// texts different.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/catalogue/CheckSubject.h"

namespace lingua::editor::catalogue {

// The form two texts are compared in.
std::string ConsistencyKey(std::string_view text);

class ConsistencyIndex {
public:
    // A key text (ConsistencyKey), numbered in the order first seen.
    using Key = std::uint32_t;
    static constexpr Key kNoKey = ~Key(0);

    // What one Add put in, for taking it out again.
    struct Added {
        Key english = kNoKey;
        Key translation = kNoKey; // kNoKey: nothing added (an empty translation)
    };

    // One string of the language; an empty translation is left out.
    Added Add(std::string_view english, std::string_view translation);
    // Takes one Add back; `english` is the text given to it.
    void Remove(std::string_view english, Added added);

    // The number of ConsistencyKey(text), given one the first time.
    Key KeyOf(std::string_view text);
    // The same without giving one: kNoKey for a text no string has had.
    Key Find(std::string_view text) const;
    // Grows when a key is given, so a kNoKey looked up before may be old.
    size_t KeyCount() const { return m_keys.size(); }

    // The translations (one text for each) that texts equal to `english` have
    // besides `translation`. With `editingSameEnglish` the strings holding
    // exactly `english` are left out: an edit gives them all the new text.
    std::vector<std::string> OtherTranslations(std::string_view english, std::string_view translation,
                                               bool editingSameEnglish) const;

    // The English texts (one text for each) other than `english` that a
    // translation equal to `translation` serves.
    std::vector<std::string> OtherEnglish(std::string_view english, std::string_view translation) const;

    // The same two questions by key numbers, without the texts, for a list
    // that asks for every row.
    bool HasOtherTranslation(Key english, Key translation) const;
    bool HasOtherEnglish(Key english, Key translation) const;

private:
    struct Variant {
        std::string text; // as first seen
        size_t strings = 0;
    };
    Key FindKey(const std::string& key) const;
    Key Intern(std::string key);

    std::unordered_map<std::string, Key> m_keys;
    // English key -> (exact English, translation key) -> translation
    std::unordered_map<Key, std::map<std::pair<std::string, Key>, Variant>> m_byEnglish;
    // English key -> translation key -> strings
    std::unordered_map<Key, std::unordered_map<Key, size_t>> m_translationsOf;
    // translation key -> English key -> English
    std::unordered_map<Key, std::map<Key, Variant>> m_byTranslation;
};

// The checks of the two consistency kinds.
bool SameEnglishTranslatedDifferently(const CheckSubject& subject, std::string* detail);
bool SameTranslationForDifferentEnglish(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
