#pragma once
// Translations coming back: each unit of an exchange file matched to its
// string by id, failing that by English text, and judged as the edit dialog
// would judge it typed, before anything changes. Accepting makes pending
// edits of the catalogue language, revertable as any edit.

#include <string>
#include <vector>

#include "common/LanguageTags.h"
#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/TranslationChecks.h"
#include "editor/exchange/ExchangeDocument.h"

namespace lingua::editor::catalogue {
class CTextCatalogue;
}

namespace lingua::editor::exchange {

enum class ImportStatus {
    New,           // the string has no translation yet
    Changed,       // the translation differs from the current one
    Unchanged,     // the same text
    NotFound,      // neither the id nor the English text is in the catalogue
    Refused,       // the format-symbol check refuses it
    NoTranslation, // the unit brings no text
    NotImported,   // the file holds the text back, or it cannot be taken: `reason` says why
    Conflict,      // the file gives its English another translation too; the translator chooses
};

struct ImportItem {
    ImportStatus status = ImportStatus::NotFound;
    int line = 0;
    std::string id;
    std::string english; // the catalogue's, or the unit's source when not found
    std::string oldText; // the current translation
    std::string newText; // as an edit would take it: trailing line breaks removed
    bool matchedById = false;
    std::vector<catalogue::CheckKind> warnings; // they never refuse
    std::u16string refusedSymbol;               // the first pattern whose count differs
    std::string reason;                         // why it is not imported, or what conflicts
    // What a conflicting item becomes once the translator chose it.
    ImportStatus judged = ImportStatus::NotFound;
    bool conflicting = false;
};

struct ImportPreview {
    // Problems that refuse the whole file; nothing may be accepted then.
    std::vector<ExchangeProblem> problems;
    std::string language;
    std::vector<ImportItem> items; // in file order
    bool Refused() const { return !problems.empty(); }
    int Count(ImportStatus status) const;
};

// Matches every unit against the catalogue in its current language. A file
// for another language, or a unit whose id finds a string with another
// English text ("source changed"), refuses the file. `services`, when
// given, serve the kinds beyond the pair (spelling, consistency, glossary)
// as they serve the edit dialog.
// `languages` tells which tags name the catalogue's language ("de-DE",
// "de_DE", "de" for DE); without it only its code in any case and as a
// language subtag does.
ImportPreview PreviewImport(const catalogue::CTextCatalogue& catalogue, const ExchangeDocument& document,
                            catalogue::CheckKinds checks, const catalogue::CheckServices* services = nullptr,
                            const std::vector<TaggedLanguage>& languages = {});

// The translator's choice among the conflicting items of one English text:
// the chosen one is imported, its rivals are not. False when `index` is no
// conflicting item.
bool ChooseTranslation(ImportPreview& preview, std::size_t index);

// Reads the file and previews it; a file that cannot be read refuses itself.
ImportPreview PreviewImportFile(const catalogue::CTextCatalogue& catalogue, const std::string& path,
                                catalogue::CheckKinds checks, const catalogue::CheckServices* services = nullptr,
                                const std::vector<TaggedLanguage>& languages = {});

// The new and changed items, which accepting makes pending edits, one per
// English text; none when the preview is refused.
std::vector<ImportItem> AcceptedItems(const ImportPreview& preview);

// Makes the new and changed items pending edits, over every entry of their
// English text; returns how many. Nothing when the preview is refused.
int AcceptImport(catalogue::CTextCatalogue& catalogue, const ImportPreview& preview);

// "line 12: source changed: ..." for a message list.
std::string ProblemText(const ExchangeProblem& problem);

} // namespace lingua::editor::exchange
