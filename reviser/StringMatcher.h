#pragma once
// Applies revision entries to the strings of the loaded language files.

#include <vector>

#include "reviser/RevisionApplier.h"
#include "reviser/RevisionEntries.h"

namespace lingua::reviser {

// Both set `modified` on every document with a matched string and count in
// `changedStrings` the strings whose texts differ afterwards; they return,
// per entry, whether it matched any string.

// The plain loop: for every entry, every document, every string in order.
// Costs entries x strings.
std::vector<bool> MatchStepByStep(const std::vector<RevisionEntry>& entries,
                                  std::vector<LanguageFileDocument>& documents);

// The same result through an index of the strings by English text: costs
// about strings + entries + matches.
std::vector<bool> MatchIndexed(const std::vector<RevisionEntry>& entries, std::vector<LanguageFileDocument>& documents);

} // namespace lingua::reviser
