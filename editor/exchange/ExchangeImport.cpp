#include "editor/exchange/ExchangeImport.h"

#include <algorithm>
#include <unordered_map>

#include "common/LanguageFileRecords.h"
#include "common/TextCodec.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/exchange/ExchangeUnits.h"

namespace lingua::editor::exchange {

int ImportPreview::Count(ImportStatus status) const
{
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [status](const ImportItem& item) { return item.status == status; }));
}

namespace {

// What the edit dialog keeps of a typed text.
std::string WithoutTrailingLineBreaks(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

void Judge(ImportItem& item, catalogue::CheckKinds checks, const catalogue::CheckServices* services)
{
    if (item.newText.empty()) {
        item.status = ImportStatus::NoTranslation;
        return;
    }
    if (const auto symbol = catalogue::FirstDifferingSymbol(Utf8ToUtf16(item.english), Utf8ToUtf16(item.newText))) {
        item.status = ImportStatus::Refused;
        item.refusedSymbol = *symbol;
        return;
    }
    catalogue::CheckSubject subject{item.english, item.newText, services};
    subject.editingSameEnglish = true; // accepting gives every string of this English the text
    item.warnings = catalogue::FindWarnings(subject, checks);
    item.status = item.oldText.empty()           ? ImportStatus::New
                  : item.oldText == item.newText ? ImportStatus::Unchanged
                                                 : ImportStatus::Changed;
}

} // namespace

ImportPreview PreviewImport(const catalogue::CTextCatalogue& catalogue, const ExchangeDocument& document,
                            catalogue::CheckKinds checks, const catalogue::CheckServices* services)
{
    ImportPreview preview;
    preview.language = document.language;
    const std::string& code = catalogue.LanguageCode();
    if (!document.language.empty() && document.language != code) {
        preview.problems.push_back(
            {0, "the file is for language " + document.language + ", the catalogue shows " + code});
        return preview;
    }
    // The first entry of each English text holds its translation as the list shows it.
    std::unordered_map<std::string_view, const catalogue::TextEntry*> byEnglish;
    for (const auto& entry : catalogue.Entries())
        byEnglish.emplace(entry->english, entry.get());

    for (const ExchangeDocumentUnit& unit : document.units) {
        ImportItem item;
        item.line = unit.line;
        item.id = unit.id;
        item.english = unit.source;
        item.newText = WithoutTrailingLineBreaks(unit.target.value_or(""));
        StringPlace place;
        std::size_t file = 0;
        std::size_t string = 0;
        if (!unit.id.empty() && ParseUnitId(unit.id, place) && FindPlace(catalogue, place, file, string)) {
            const LanguageFileRecords& records = *catalogue.Files()[file];
            if (records.English(string) != unit.source) {
                preview.problems.push_back({unit.line, "source changed: " + unit.id + " now reads \"" +
                                                           std::string(records.English(string)) + "\""});
                continue;
            }
            item.matchedById = true;
            item.oldText = std::string(records.Text(string, code));
        } else {
            const auto found = byEnglish.find(unit.source);
            if (found == byEnglish.end()) {
                item.status = ImportStatus::NotFound;
                preview.items.push_back(std::move(item));
                continue;
            }
            item.oldText = found->second->translation;
        }
        Judge(item, checks, services);
        preview.items.push_back(std::move(item));
    }
    return preview;
}

ImportPreview PreviewImportFile(const catalogue::CTextCatalogue& catalogue, const std::string& path,
                                catalogue::CheckKinds checks, const catalogue::CheckServices* services)
{
    ExchangeDocument document;
    std::vector<ExchangeProblem> problems;
    if (!ReadExchangeFile(path, document, problems)) {
        ImportPreview preview;
        preview.problems = std::move(problems);
        if (preview.problems.empty())
            preview.problems.push_back({0, "the file cannot be read"});
        return preview;
    }
    return PreviewImport(catalogue, document, checks, services);
}

std::vector<ImportItem> AcceptedItems(const ImportPreview& preview)
{
    std::vector<ImportItem> accepted;
    if (preview.Refused())
        return accepted;
    for (const ImportItem& item : preview.items)
        if (item.status == ImportStatus::New || item.status == ImportStatus::Changed)
            accepted.push_back(item);
    return accepted;
}

int AcceptImport(catalogue::CTextCatalogue& catalogue, const ImportPreview& preview)
{
    std::unordered_map<std::string_view, std::vector<catalogue::TextEntry*>> byEnglish;
    for (const auto& entry : catalogue.Entries())
        byEnglish[entry->english].push_back(entry.get());
    int accepted = 0;
    for (const ImportItem& item : AcceptedItems(preview)) {
        const auto candidates = byEnglish.find(item.english);
        if (candidates == byEnglish.end())
            continue;
        catalogue.ApplyTranslation(item.english, item.newText, candidates->second);
        ++accepted;
    }
    return accepted;
}

std::string ProblemText(const ExchangeProblem& problem)
{
    return problem.line > 0 ? "line " + std::to_string(problem.line) + ": " + problem.reason : problem.reason;
}

} // namespace lingua::editor::exchange
