#pragma once
// What goes out to an outside translator: one exchange unit per English
// sentence of a language, merged as the result list merges its rows, each
// with an id that finds its string again when the translation comes back.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/FileFilter.h"
#include "editor/catalogue/RowFilter.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::catalogue {
class CTextCatalogue;
class VersionList;
} // namespace lingua::editor::catalogue

namespace lingua::editor::exchange {

// One string of one language file: the file's name below the installation
// and the string's element name, with its number among the strings of
// that name in the file (1 for the first).
struct StringPlace {
    std::string file;
    std::string stringId;
    int occurrence = 1;
    int line = 0; // where the string starts in its file
};

// "lang/app.xml#MenuOpen", with "[n]" after the name for the n-th string of
// that name when n > 1.
std::string UnitId(const StringPlace& place);
// The place an id names; false when it has not that form.
bool ParseUnitId(std::string_view id, StringPlace& place);
// The catalogue's file and string index of a place; false when none.
bool FindPlace(const catalogue::CTextCatalogue& catalogue, const StringPlace& place, std::size_t& file,
               std::size_t& string);

struct ExchangeUnit {
    std::string id; // of the first string that passed the scope
    std::string english;
    // That string's text in the language; none when it has no text there.
    std::optional<std::string> translation;
    // Every string that carries the English sentence, the unit's own first.
    std::vector<StringPlace> places;
    // Other texts the language gives the same sentence elsewhere.
    std::vector<std::string> otherTranslations;
    // Names (UTF-8) of the version lists that list the sentence.
    std::vector<std::string> versions;
    // Where the translation differs from the English text.
    std::vector<catalogue::CheckKind> warnings;
};

// Which strings go out: those the filter and the version list pass.
struct ExchangeScope {
    catalogue::RowFilter filter = catalogue::RowFilter::All;
    // The files whose strings go out, as the list's Files choice.
    catalogue::FileChoice files = {};
    // The version lists for the notes; its selected version limits the
    // units unless `allVersions`. May be null.
    const catalogue::VersionList* versions = nullptr;
    bool allVersions = false;
    catalogue::CheckKinds checks = catalogue::kAllCheckKinds;
    // Judges MachineMade: the language's edit of the English is machine-made.
    std::function<bool(const std::string& code, std::string_view english)> machineMade = {};
};

// The units of language `code`, in catalogue order of their first string.
// Any language of the files may go out, not only the catalogue's.
std::vector<ExchangeUnit> CollectUnits(const catalogue::CTextCatalogue& catalogue, const std::string& code,
                                       const ExchangeScope& scope);

// An English description of a warning, for a translator's notes.
std::string WarningNote(catalogue::CheckKind kind);

// The notes a translator reads beside a unit: its places, version lists,
// warnings and other translations, one line each, those that apply.
std::vector<std::string> UnitNotes(const ExchangeUnit& unit);

} // namespace lingua::editor::exchange
