/*
 * Tests which entries a list filter keeps. Each test reads the catalogue's current row text or its
 * revision record. MakeEntryFilter picks one test per RowFilter, and its lambdas capture the
 * catalogue by reference.
 */
#include "editor/catalogue/RowFilter.h"

#include "editor/catalogue/CTextCatalogue.h"

namespace lingua::editor::catalogue {

bool IsUntranslated(const CTextCatalogue& catalogue, const TextEntry& entry)
{
    // Uses the catalogue's row text, not `entry.translation`, so the catalogue's view of the row
    // decides.
    return catalogue.RowText(entry).empty();
}

bool IsEditedThisRun(const CTextCatalogue& catalogue, std::string_view english)
{
    const auto& record = catalogue.Revisions();
    // The record is keyed by language code and then by English text; its `std::less<>` comparator
    // lets the view be looked up without building a string.
    const auto language = record.find(catalogue.LanguageCode());
    return language != record.end() && language->second.count(english) != 0;
}

bool HasWarnings(const CTextCatalogue& catalogue, const TextEntry& entry, CheckKinds enabled)
{
    const std::string_view text = catalogue.RowText(entry);
    return !text.empty() && !FindWarnings(entry.english, text, enabled).empty();
}

EntryFilter MakeEntryFilter(RowFilter filter, const CTextCatalogue& catalogue, CheckKinds enabled, EntryFilter warned,
                            EntryFilter machineMade)
{
    switch (filter) {
    case RowFilter::All:
        break;
    case RowFilter::Untranslated:
        return [&catalogue](const TextEntry& entry) { return IsUntranslated(catalogue, entry); };
    case RowFilter::EditedThisRun:
        return [&catalogue](const TextEntry& entry) { return IsEditedThisRun(catalogue, entry.english); };
    case RowFilter::WithWarnings:
        // A caller-supplied test takes precedence over HasWarnings.
        if (warned)
            return warned;
        return [&catalogue, enabled](const TextEntry& entry) { return HasWarnings(catalogue, entry, enabled); };
    case RowFilter::MachineMade:
        if (machineMade)
            return machineMade;
        // Without a `machineMade` test, this filter rejects every entry.
        return [](const TextEntry&) { return false; };
    }
    // RowFilter::All falls through to an empty function.
    return {};
}

} // namespace lingua::editor::catalogue
