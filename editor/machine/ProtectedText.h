#pragma once
// A UI string made safe for a rule-based translation engine and put back
// together afterwards. Placeholders, escapes, tags, entities, line breaks and
// tabs become blocks the engine passes through untouched (Apertium's
// "superblanks"); the accelerator's "&" is taken out, so its word translates
// whole, and is put back on the translated text; blanks and the closing
// punctuation at the ends are kept aside, since the engine drops or moves them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::machine {

struct ProtectedText {
    std::string prefix;               // blanks the English starts with
    std::string stream;               // what the engine reads (Apertium's stream format)
    std::string suffix;               // closing punctuation and blanks
    std::vector<std::string> symbols; // each block's text, by its number
    bool accelerator = false;
    std::string acceleratorLetter; // the character the "&" stood before (UTF-8)
    std::string acceleratorWord;   // the word it stood in, without it
    size_t acceleratorOffset = 0;  // where in that word
    std::string engineMarks;       // the engine's marks of doubtful words ("#", "@", "*") the English lacks
};

ProtectedText Protect(std::string_view english);

// The engine's answer put back together; none when a block is missing,
// doubled or unknown, or the answer holds stream syntax it should not.
std::optional<std::string> Restore(std::string_view answer, const ProtectedText& text);

// The engine's answer is offered only when every symbol the English holds
// is there as often (placeholders in their printf types, tags, entities,
// accelerators, escapes and line breaks).
bool KeepsSymbols(std::string_view english, std::string_view suggestion);

} // namespace lingua::editor::machine
