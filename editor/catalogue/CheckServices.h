#pragma once
// What the checks beyond the English/translation pair need, for the current
// language. Each is optional: a check whose service is missing stays silent.

#include <string>

namespace lingua::editor::catalogue {

class SpellChecker;
class ConsistencyIndex;
class Glossary;

struct CheckServices {
    std::string languageCode;                      // as in language files, "DE"
    const SpellChecker* spelling = nullptr;        // the language's dictionary
    const ConsistencyIndex* consistency = nullptr; // every string of the language
    const Glossary* glossary = nullptr;
};

} // namespace lingua::editor::catalogue
