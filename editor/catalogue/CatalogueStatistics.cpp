/*
 * Counts one language over every file's records rather than the catalogue's entries, so any
 * language can be counted whichever is shown. Each string with an English text that passes the
 * filter is counted; its text is the pending edit of that English in `code`, else the file's own
 * text. Sets keep distinct sentences, untranslated sentences and edited pairs.
 */
#include "editor/catalogue/CatalogueStatistics.h"

#include <set>
#include <utility>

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
    for (const auto& file : catalogue.Files()) {
        for (std::size_t s = 0; s < file->StringCount(); ++s) {
            const std::string english(file->English(s));
            if (english.empty() || (shown && !shown(english)))
                continue;
            // A pending edit is the sentence's text, as in the list.
            const std::string* pending = nullptr;
            if (edits != record.end()) {
                const auto edit = edits->second.find(english);
                if (edit != edits->second.end())
                    pending = &edit->second;
            }
            // Two strings "Save", one "Speichern", one empty, no edit: strings 2, sentences 1,
            // untranslated 1, translated 0; an edit "Sichern" gives both that text: untranslated
            // 0, translated 1, edited 1.
            const std::string_view translation = pending ? std::string_view(*pending) : file->Text(s, code);
            ++counts.strings;
            sentences.insert(english);
            if (translation.empty())
                untranslated.insert(english);
            if (pending)
                edited.emplace(english, translation);
        }
    }
    counts.sentences = sentences.size();
    counts.untranslated = untranslated.size();
    counts.translated = counts.sentences - counts.untranslated;
    counts.edited = edited.size();
    return counts;
}

} // namespace lingua::editor::catalogue
