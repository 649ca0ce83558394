#pragma once
// Checks that warn about a translation without refusing it. Each kind is one
// row of kCheckKindTable: the settings, the Warnings menu, the edit dialog's
// list and the counts all read the table, so a new kind is a new row (and
// its caption in the string table).

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CheckSubject.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/Glossary.h"
#include "editor/catalogue/MarkupScan.h"
#include "editor/catalogue/PlaceholderScan.h"
#include "editor/catalogue/PunctuationScan.h"
#include "editor/catalogue/SpellingCheck.h"

namespace lingua::editor::catalogue {

// In table order; the value is the row.
enum class CheckKind {
    QtPlaceholders,
    BracePlaceholders,
    Markup,
    Accelerators,
    Whitespace,
    FinalPunctuation,
    LineBreaks,
    Spelling,
    SameEnglishOtherTranslation,
    SameTranslationOtherEnglish,
    GlossaryTerms,
};

// The symbols a kind counts in a text, to name the ones that differ.
using SymbolScan = Tokens (*)(std::string_view text);

struct CheckKindRow {
    CheckKind kind;
    const char* settingsName;   // stable, for settings files
    const char16_t* captionKey; // in the UI string table
    const char* englishCaption; // when the table has none
    CheckFunction check;
    SymbolScan symbols = nullptr; // null: the kind counts no symbols
};

inline constexpr CheckKindRow kCheckKindTable[] = {
    {CheckKind::QtPlaceholders, "qtPlaceholders", u"IDS_CHECK_QT_PLACEHOLDERS", "&Numbered placeholders (%1 to %99)",
     QtPlaceholdersDiffer, QtPlaceholderSymbols},
    {CheckKind::BracePlaceholders, "bracePlaceholders", u"IDS_CHECK_BRACE_PLACEHOLDERS",
     "&Brace placeholders ({0}, {name})", BracePlaceholdersDiffer, BracePlaceholderSymbols},
    {CheckKind::Markup, "markup", u"IDS_CHECK_MARKUP", "&Tags and entities", MarkupDiffers, Markup},
    {CheckKind::Accelerators, "accelerators", u"IDS_CHECK_ACCELERATORS", "&Keyboard accelerators", AcceleratorsDiffer,
     AcceleratorSymbols},
    {CheckKind::Whitespace, "whitespace", u"IDS_CHECK_WHITESPACE", "&White space at the start or end",
     WhitespaceDiffers},
    {CheckKind::FinalPunctuation, "finalPunctuation", u"IDS_CHECK_PUNCTUATION", "Final &punctuation",
     FinalPunctuationDiffers, FinalPunctuationSymbols},
    {CheckKind::LineBreaks, "lineBreaks", u"IDS_CHECK_LINE_BREAKS", "&Line breaks", LineBreaksDiffer, LineBreakSymbols},
    {CheckKind::Spelling, "spelling", u"IDS_CHECK_SPELLING", "&Spelling", SpellingDiffers},
    {CheckKind::SameEnglishOtherTranslation, "sameEnglishOtherTranslation", u"IDS_CHECK_SAME_ENGLISH",
     "Same English, &other translation", SameEnglishTranslatedDifferently},
    {CheckKind::SameTranslationOtherEnglish, "sameTranslationOtherEnglish", u"IDS_CHECK_SAME_TRANSLATION",
     "Other English, same tr&anslation", SameTranslationForDifferentEnglish},
    {CheckKind::GlossaryTerms, "glossary", u"IDS_CHECK_GLOSSARY", "Agreed terms (&glossary)", GlossaryTermMissing},
};

constexpr int kCheckKindCount = static_cast<int>(std::size(kCheckKindTable));

constexpr bool RowsInKindOrder()
{
    for (int i = 0; i < kCheckKindCount; ++i)
        if (static_cast<int>(kCheckKindTable[i].kind) != i)
            return false;
    return true;
}
static_assert(RowsInKindOrder(), "a kind's value is its row in kCheckKindTable");

const CheckKindRow& RowOf(CheckKind kind);

// A set of kinds, one bit per kind.
using CheckKinds = unsigned;
static_assert(kCheckKindCount <= 32, "CheckKinds holds one bit per kind");
constexpr CheckKinds KindBit(CheckKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}
constexpr CheckKinds kAllCheckKinds = kCheckKindCount == 32 ? ~0u : (1u << kCheckKindCount) - 1;

// Every kind, in the order warnings are listed.
const std::vector<CheckKind>& AllCheckKinds();

// A stable name for settings files ("qtPlaceholders", ...).
const char* CheckKindName(CheckKind kind);

// The kinds among `enabled` in which `translation` differs from `english`
// (both UTF-8), in list order.
std::vector<CheckKind> FindWarnings(std::string_view english, std::string_view translation, CheckKinds enabled);
std::vector<CheckKind> FindWarnings(const CheckSubject& subject, CheckKinds enabled);

// One warning with what differs, for a reviewer's list; for a kind that
// counts symbols, also the ones the translation lacks and adds.
struct Finding {
    CheckKind kind;
    std::string detail;
    Tokens missing;
    Tokens extra;
};
std::vector<Finding> FindFindings(const CheckSubject& subject, CheckKinds enabled);

} // namespace lingua::editor::catalogue
