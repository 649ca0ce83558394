#pragma once
// Journal texts as a list shows them: a journal is a file, and what it holds
// must not steer how a line reads. Bidirectional embeddings, overrides,
// isolates and marks and control characters are shown by name ("⟦U+202E⟧"),
// so a right-to-left override cannot make "evil" read "live".

#include <string>

#include "editor/journal/JournalEntry.h"

namespace lingua::editor::journal {

// `utf8` with every such character shown by name, as UTF-16; bytes that are
// no UTF-8 are shown as the replacement character.
std::u16string ShownPlainly(const std::string& utf8);

// One damaged part for the user: "entry 5 (bytes 328 to 700)", followed by
// what it seemed to hold when that could be read (shown plainly).
std::u16string DescribeDamage(const DamagedPart& part);

} // namespace lingua::editor::journal
