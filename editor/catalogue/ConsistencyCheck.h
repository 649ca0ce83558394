#pragma once
// Consistency within one language: the same English translated differently,
// and different English given the same translation, across strings and
// files. Texts count as the same when they differ only in
// - accelerator marks ("&Close", "Schl&ießen", "閉じる(&C)"),
// - blanks at the ends and a final full stop, ellipsis or colon,
// - letter case ("Close" and "close").
// Everything else, other punctuation and placeholders included, makes two
// texts different.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CheckSubject.h"

namespace lingua::editor::catalogue {

// The form two texts are compared in.
std::string ConsistencyKey(std::string_view text);

class ConsistencyIndex {
public:
    // One string of the language; an empty translation is left out.
    void Add(std::string_view english, std::string_view translation);

    // The translations (one text for each) that texts equal to `english` have
    // besides `translation`. With `editingSameEnglish` the strings holding
    // exactly `english` are left out: an edit gives them all the new text.
    std::vector<std::string> OtherTranslations(std::string_view english, std::string_view translation,
                                               bool editingSameEnglish) const;

    // The English texts (one text for each) other than `english` that a
    // translation equal to `translation` serves.
    std::vector<std::string> OtherEnglish(std::string_view english, std::string_view translation) const;

private:
    // English key -> (exact English, translation key) -> translation as first seen
    std::map<std::string, std::map<std::pair<std::string, std::string>, std::string>> m_byEnglish;
    // translation key -> English key -> English as first seen
    std::map<std::string, std::map<std::string, std::string>> m_byTranslation;
};

// The checks of the two consistency kinds.
bool SameEnglishTranslatedDifferently(const CheckSubject& subject, std::string* detail);
bool SameTranslationForDifferentEnglish(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
