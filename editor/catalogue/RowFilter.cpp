#include "editor/catalogue/RowFilter.h"

#include "editor/catalogue/CTextCatalogue.h"

namespace lingua::editor::catalogue {

bool IsUntranslated(const TextEntry& entry)
{
    return entry.translation.empty();
}

bool IsEditedThisRun(const CTextCatalogue& catalogue, std::string_view english)
{
    const auto& record = catalogue.Revisions();
    const auto language = record.find(catalogue.LanguageCode());
    return language != record.end() && language->second.count(english) != 0;
}

bool HasWarnings(const TextEntry& entry, CheckKinds enabled)
{
    return !entry.translation.empty() && !FindWarnings(entry.english, entry.translation, enabled).empty();
}

EntryFilter MakeEntryFilter(RowFilter filter, const CTextCatalogue& catalogue, CheckKinds enabled)
{
    switch (filter) {
    case RowFilter::All:
        break;
    case RowFilter::Untranslated:
        return [](const TextEntry& entry) { return IsUntranslated(entry); };
    case RowFilter::EditedThisRun:
        return [&catalogue](const TextEntry& entry) { return IsEditedThisRun(catalogue, entry.english); };
    case RowFilter::WithWarnings:
        return [enabled](const TextEntry& entry) { return HasWarnings(entry, enabled); };
    }
    return {};
}

} // namespace lingua::editor::catalogue
