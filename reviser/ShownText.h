#pragma once
// Texts from a package or from file names as a terminal may safely show
// them: a package cannot steer the terminal or turn a line around.

#include <string>

namespace lingua::reviser {

// `text` with every control character (C0, DEL, C1 in UTF-8 or as a raw
// byte), every bidirectional embedding, override or isolate (U+202A to
// U+202E, U+2066 to U+2069) and every byte that is not part of valid UTF-8
// shown as \xHH per byte.
std::string ShownText(const std::string& text);

} // namespace lingua::reviser
