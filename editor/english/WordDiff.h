#pragma once
// Which words of an English text were removed and which inserted when it
// changed, so a translator sees what a translation has to follow.

#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::english {

enum class DiffKind {
    Same,
    Removed,
    Inserted,
};

struct DiffPart {
    DiffKind kind = DiffKind::Same;
    std::string text;
    bool operator==(const DiffPart& other) const { return kind == other.kind && text == other.text; }
};

// The parts that turn `before` into `after`, word by word: a word is a run
// of letters and digits (any non-ASCII character counts as a letter), a run
// of blanks, or one punctuation character. Neighbouring parts of a kind are
// joined; concatenating the Same and Removed parts gives `before`, the Same
// and Inserted parts `after`.
std::vector<DiffPart> WordDiff(std::string_view before, std::string_view after);

// The parts as plain text, removed words as [-words-] and inserted ones as
// [+words+], for a screen reader and for anyone who cannot tell colours apart.
std::string MarkedDiff(const std::vector<DiffPart>& parts);

} // namespace lingua::editor::english
