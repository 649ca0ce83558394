#pragma once
// Which entries the result list shows beside the search and the version
// filter: all of them, the untranslated ones, those edited in this run,
// those with warnings, or those whose pending edit machine translation made.

#include <functional>
#include <string>
#include <string_view>

#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::catalogue {

enum class RowFilter {
    All,
    Untranslated,
    EditedThisRun,
    WithWarnings,
    MachineMade,
};

class CTextCatalogue;
struct TextEntry;

// No pending edit and no element for the catalogue language, or an empty one.
bool IsUntranslated(const CTextCatalogue& catalogue, const TextEntry& entry);

// The English sentence has an edit recorded for the catalogue language.
bool IsEditedThisRun(const CTextCatalogue& catalogue, std::string_view english);

// A translated entry whose row text draws a warning of an enabled kind of
// the pair checks.
bool HasWarnings(const CTextCatalogue& catalogue, const TextEntry& entry, CheckKinds enabled);

using EntryFilter = std::function<bool(const TextEntry& entry)>;

// The test for `filter`; empty for All. The catalogue must outlive it.
// `warned` judges WithWarnings when given (with the checks' services),
// else HasWarnings does. `machineMade` judges MachineMade (the session keeps
// the mark); without it no entry passes.
EntryFilter MakeEntryFilter(RowFilter filter, const CTextCatalogue& catalogue, CheckKinds enabled,
                            EntryFilter warned = {}, EntryFilter machineMade = {});

} // namespace lingua::editor::catalogue
