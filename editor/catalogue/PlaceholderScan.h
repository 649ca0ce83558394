#pragma once
// Placeholders and escape sequences in a text: what a program fills in or
// reads specially, so a translation must keep it and a spelling check must
// skip it. The format-symbol check and the placeholder warnings both count
// through this scanner.

#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CheckSubject.h"

namespace lingua::editor::catalogue {

using Tokens = std::vector<std::string>;

// %1 .. %99, also in the localised form %L1, as their numbers; "%%" is a
// literal percent sign.
Tokens QtPlaceholders(std::string_view s);

// {0}, {name}, {0:N2} as their names; "{{" and "}}" are literal braces.
Tokens BracePlaceholders(std::string_view s);

// The two-character escapes \n, \r, \t as they stand in language files.
size_t EscapedLineBreaks(std::string_view s);

// Length of the placeholder or escape that starts at s[i] (%s, %5.2f, %1,
// %L1, {0}, {name}, \n), or 0 when none starts there.
size_t PlaceholderLength(std::string_view s, size_t i);

// Equal as multisets: order may change in a translation, counts may not.
bool SameTokens(Tokens a, Tokens b);

// What `translation` lacks of `english` (in the English order) and holds
// beyond it (in its own order), counted as multisets.
void TokenDifference(const Tokens& english, const Tokens& translation, Tokens& missing, Tokens& extra);
// "a b c": tokens for a message naming what differs.
std::string JoinTokens(const Tokens& tokens);

// False when both hold the same tokens; otherwise `detail`, when given,
// gets "english tokens → translation tokens".
bool TokensDiffer(const Tokens& english, const Tokens& translation, std::string* detail);

// The placeholders as written: "%1", "{0}".
Tokens QtPlaceholderSymbols(std::string_view s);
Tokens BracePlaceholderSymbols(std::string_view s);
// The checks of the placeholder kinds.
bool QtPlaceholdersDiffer(const CheckSubject& subject, std::string* detail);
bool BracePlaceholdersDiffer(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
