#pragma once
// The spelling warning: words of the translation the dictionary does not know.

#include "editor/catalogue/CheckSubject.h"

namespace lingua::editor::catalogue {

bool SpellingDiffers(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
