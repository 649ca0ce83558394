/*
 * Runs a matcher over every catalogue entry in order, testing the row text, the English text or
 * both, as the scope asks. It gathers pointers to the entries that match, and an optional stop
 * callback can end a long scan early.
 */
#include "editor/catalogue/EntrySearch.h"

#include "editor/catalogue/CTextCatalogue.h"

namespace lingua::editor::catalogue {

TextMatcher SubstringMatcher(std::string text)
{
    return [text = std::move(text)](std::string_view utf8) { return utf8.find(text) != std::string_view::npos; };
}

SearchResult SearchEntries(const CTextCatalogue& catalogue, const TextMatcher& matches, SearchScope scope,
                           const std::function<bool()>& stopRequested)
{
    // Asking for the time on every entry would cost more than a plain match.
    constexpr size_t kEntriesBetweenStopChecks = 512;
    SearchResult result;
    size_t visited = 0;
    for (const auto& entry : catalogue.Entries()) {
        // The counter advances only when a callback is given, which is then asked on the 512th,
        // 1024th and later entries, so a scan of fewer than 512 entries never asks.
        if (stopRequested && ++visited % kEntriesBetweenStopChecks == 0 && stopRequested()) {
            result.stopped = true;
            break;
        }
        bool found = false;
        switch (scope) {
        case SearchScope::Both:
            // The row text is tried first; the English text is matched only when the row text
            // fails.
            found = matches(catalogue.RowText(*entry)) || matches(entry->english);
            break;
        case SearchScope::English:
            found = matches(entry->english);
            break;
        case SearchScope::Translation:
            found = matches(catalogue.RowText(*entry));
            break;
        }
        if (found)
            result.entries.push_back(entry.get());
    }
    return result;
}

} // namespace lingua::editor::catalogue
