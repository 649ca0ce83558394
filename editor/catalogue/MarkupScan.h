#pragma once
// Markup in a text: tags, entities and the "&" of keyboard accelerators.

#include <string>
#include <string_view>

#include "editor/catalogue/PlaceholderScan.h"

namespace lingua::editor::catalogue {

// Length of an entity (&amp; &#169; &#xA9;) starting at s[i] == '&', or 0.
size_t EntityLength(std::string_view s, size_t i);

// Length of a tag (<b>, </b>, <br/>, <a href="x">) starting at s[i] == '<',
// or 0 for a "<" of plain text ("a < b", "<5 items"). `token` gets the tag
// without attributes, its name in lower case.
size_t TagLength(std::string_view s, size_t i, std::string& token);

// Tags and entities, in text order.
Tokens Markup(std::string_view s);

// Mnemonic marks: an "&" before a character that is not blank; "&&",
// entities and an "&" standing alone are literal ampersands.
int Accelerators(std::string_view s);
// One "&" per mnemonic mark, to name the marks that differ.
Tokens AcceleratorSymbols(std::string_view s);

// The checks of the markup kinds.
bool MarkupDiffers(const CheckSubject& subject, std::string* detail);
bool AcceleratorsDiffer(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
