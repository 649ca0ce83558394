#pragma once
// Search beyond the plain one: where to look, and a matcher chosen by the
// window (case, whole words, regular expressions), applied entry by entry.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::catalogue {

enum class SearchScope {
    Both, // the translation or, failing that, the English text
    English,
    Translation,
};

class CTextCatalogue;
struct TextEntry;

struct SearchOptions {
    bool matchCase = true;
    bool wholeWord = false;
    bool regularExpression = false;
    SearchScope scope = SearchScope::Both;

    // The catalogue's own exact, case-sensitive search over both texts.
    bool IsPlainSearch() const { return matchCase && !wholeWord && !regularExpression && scope == SearchScope::Both; }
};

// Whether one text (UTF-8) matches.
using TextMatcher = std::function<bool(std::string_view utf8)>;

// Exact, case-sensitive containment of `text`, as the catalogue's Search.
TextMatcher SubstringMatcher(std::string text);

struct SearchResult {
    std::vector<TextEntry*> entries;
    bool stopped = false; // `stopRequested` ended the scan early
};

// Entries in catalogue order whose text in `scope` matches. `stopRequested`,
// when given, is asked now and then and ends a scan that takes too long.
SearchResult SearchEntries(const CTextCatalogue& catalogue, const TextMatcher& matches, SearchScope scope,
                           const std::function<bool()>& stopRequested = {});

} // namespace lingua::editor::catalogue
