#pragma once
// What one check looks at: a string's English text and its translation
// (UTF-8), and what the checks beyond the pair need (dictionary, glossary,
// the rest of the language), where the caller has it.

#include <string>
#include <string_view>

namespace lingua::editor::catalogue {

struct CheckServices;

struct CheckSubject {
    std::string_view english;
    std::string_view translation;
    const CheckServices* services = nullptr;
    // The edit dialog: the text is typed for every string holding exactly
    // this English, so their stored translations are no evidence.
    bool editingSameEnglish = false;
};

// True when the kind warns about `subject`; then `detail`, when given, gets
// what differs, for a reviewer's list.
using CheckFunction = bool (*)(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
