#pragma once
// Checks that warn about a translation without refusing it: placeholders,
// markup, accelerators, white space at the ends, final punctuation and line
// breaks that differ from the English text.

#include <string_view>
#include <vector>

namespace lingua::editor::catalogue {

enum class CheckKind {
    QtPlaceholders,    // %1 .. %99
    BracePlaceholders, // {0}, {name}
    Markup,            // <b>, </b>, <br/>, &amp;, &#169;
    Accelerators,      // the "&" before a mnemonic letter
    Whitespace,        // leading and trailing
    FinalPunctuation,
    LineBreaks, // the two characters \n, and real line breaks
};

constexpr int kCheckKindCount = 7;

// A set of kinds, one bit per kind.
using CheckKinds = unsigned;
constexpr CheckKinds KindBit(CheckKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}
constexpr CheckKinds kAllCheckKinds = (1u << kCheckKindCount) - 1;

// Every kind, in the order warnings are listed.
const std::vector<CheckKind>& AllCheckKinds();

// A stable name for settings files ("qtPlaceholders", ...).
const char* CheckKindName(CheckKind kind);

// The kinds among `enabled` in which `translation` differs from `english`
// (both UTF-8), in list order.
std::vector<CheckKind> FindWarnings(std::string_view english, std::string_view translation, CheckKinds enabled);

} // namespace lingua::editor::catalogue
