#pragma once
// The matcher for a search text and its options: the catalogue's exact
// containment for the plain search, a QRegularExpression for everything else
// (case, whole words, patterns).

#include <QString>

#include "editor/catalogue/EntrySearch.h"

namespace lingua::editor::ui {

struct MatcherChoice {
    catalogue::TextMatcher matcher; // empty when the pattern is invalid
    QString error;                  // the pattern's problem, for an inline message
};

MatcherChoice MakeMatcher(const QString& text, const catalogue::SearchOptions& options);

} // namespace lingua::editor::ui
