#include "editor/catalogue/CatalogueStatistics.h"

#include <set>
#include <utility>

#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"

namespace lingua::editor::catalogue {

LanguageCounts CountLanguage(const CTextCatalogue& catalogue, const std::string& code,
                             const std::function<bool(const std::string& english)>& shown)
{
    const auto& record = catalogue.Revisions();
    const auto edits = record.find(code);
    std::set<std::string> sentences;
    std::set<std::string> untranslated;
    std::set<std::pair<std::string, std::string>> edited;
    LanguageCounts counts;
    for (const auto& document : catalogue.Documents()) {
        ForEachStringNode(*document, [&](TiXmlNode* node) {
            StringRecord string;
            if (!ReadStringElement(node, code, string))
                return;
            if (shown && !shown(string.english))
                return;
            ++counts.strings;
            sentences.insert(string.english);
            if (string.translation.empty())
                untranslated.insert(string.english);
            if (edits != record.end() && edits->second.count(string.english))
                edited.emplace(string.english, string.translation);
        });
    }
    counts.sentences = sentences.size();
    counts.untranslated = untranslated.size();
    counts.translated = counts.sentences - counts.untranslated;
    counts.edited = edited.size();
    return counts;
}

} // namespace lingua::editor::catalogue
