/*
 * Turns a read exchange document into a preview and, once the translator agrees, into catalogue
 * edits. PreviewImportFile reads the file and hands it to PreviewImport, which refuses a file for
 * another language and matches each unit to a string by id, by exact English, or by English with
 * parsed line ends. PreviewImport then judges each translation and marks rival translations of one
 * English as conflicts. The preview is the only shared state: ChooseTranslation settles conflicts
 * in it, AcceptedItems picks one new or changed item per English, and AcceptImport applies those,
 * skipping any English the catalogue no longer holds.
 */
#include "editor/exchange/ExchangeImport.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "common/LanguageFileRecords.h"
#include "common/TextCodec.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/exchange/ExchangeUnits.h"

namespace lingua::editor::exchange {

// Counts by current status, so a conflicting item counts as Conflict until chosen, then as its
// judged status or NotImported.
int ImportPreview::Count(ImportStatus status) const
{
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [status](const ImportItem& item) { return item.status == status; }));
}

namespace {

// What the edit dialog keeps of a typed text.
std::string WithoutTrailingLineBreaks(std::string text)
{
    // Only CR and LF at the end go; inner line breaks stay, so "Ja\r\n" becomes "Ja".
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// An XML parser hands raw CR LF and CR on as LF; only &#13; keeps a CR.
std::string WithParsedLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A CR before LF is dropped and a lone CR becomes LF, so "a\r\nb\rc" gives "a\nb\nc", the form
    // a source read from XLIFF has.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

// A translation of an English text with CR LF, after the parser made its
// line ends LF, gets the English text's line ends back.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a LF without its CR gains one, so "x\r\ny\nz" becomes "x\r\ny\r\nz" and text
        // already in CR LF is left as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

bool IsXliff(ExchangeFormat format)
{
    return format == ExchangeFormat::Xliff12 || format == ExchangeFormat::Xliff20;
}

// Two importable translations of one English text: neither goes in until
// the translator chose.
void MarkConflicts(ImportPreview& preview)
{
    // Only items that could be imported are grouped, so refused, held or unfound ones never
    // conflict; the pointers hold because items is not resized meanwhile.
    std::unordered_map<std::string, std::vector<ImportItem*>> byEnglish;
    for (ImportItem& item : preview.items)
        if (item.status == ImportStatus::New || item.status == ImportStatus::Changed ||
            item.status == ImportStatus::Unchanged)
            byEnglish[item.english].push_back(&item);
    for (auto& entry : byEnglish) {
        std::vector<ImportItem*>& items = entry.second;
        const std::string& first = items[0]->newText;
        const bool differ = std::any_of(items.begin(), items.end(),
                                        [&first](const ImportItem* item) { return item->newText != first; });
        // Repeats with one text are no conflict; AcceptedItems takes just the first of them.
        if (!differ)
            continue;
        std::string lines;
        for (const ImportItem* item : items)
            lines += (lines.empty() ? "" : ", ") + std::to_string(item->line);
        for (ImportItem* item : items) {
            // The status Judge gave is kept for ChooseTranslation to restore, and conflicting
            // stays set so a later choice can pick another item.
            item->judged = item->status;
            item->status = ImportStatus::Conflict;
            item->conflicting = true;
            item->reason = "the file translates this English " + std::to_string(items.size()) +
                           " times, differently (lines " + lines + "); choose one";
        }
    }
}

void Judge(ImportItem& item, catalogue::CheckKinds checks, const catalogue::CheckServices* services)
{
    // An absent target arrives as empty text, as does one made only of line breaks once they were
    // stripped.
    if (item.newText.empty()) {
        item.status = ImportStatus::NoTranslation;
        return;
    }
    // A differing format symbol refuses the item before warnings are looked for, so a refused item
    // carries none.
    if (const auto symbol = catalogue::FirstDifferingSymbol(Utf8ToUtf16(item.english), Utf8ToUtf16(item.newText))) {
        item.status = ImportStatus::Refused;
        item.refusedSymbol = *symbol;
        return;
    }
    catalogue::CheckSubject subject{item.english, item.newText, services};
    subject.editingSameEnglish = true; // accepting gives every string of this English the text
    item.warnings = catalogue::FindWarnings(subject, checks);
    // An empty current translation means the string has none yet, so the item is New.
    item.status = item.oldText.empty()           ? ImportStatus::New
                  : item.oldText == item.newText ? ImportStatus::Unchanged
                                                 : ImportStatus::Changed;
}

} // namespace

ImportPreview PreviewImport(const catalogue::CTextCatalogue& catalogue, const ExchangeDocument& document,
                            catalogue::CheckKinds checks, const catalogue::CheckServices* services,
                            const std::vector<TaggedLanguage>& languages)
{
    ImportPreview preview;
    preview.language = document.language;
    const std::string& code = catalogue.LanguageCode();
    std::vector<TaggedLanguage> known = languages;
    // The catalogue's own code is added, unnamed, when the caller's list lacks it, so a tag naming
    // that code can still match.
    if (std::none_of(known.begin(), known.end(),
                     [&code](const TaggedLanguage& language) { return language.code == code; }))
        known.push_back({code, ""});
    // A file stating no language is taken as the catalogue's; a mismatch refuses the file before
    // any item is listed.
    if (!document.language.empty() && MatchLanguageTag(document.language, known) != code) {
        preview.problems.push_back(
            {0, "the file is for language " + document.language + ", the catalogue shows " + code});
        return preview;
    }
    // The first entry of each English text holds its translation as the list shows it.
    std::unordered_map<std::string_view, const catalogue::TextEntry*> byEnglish;
    // emplace keeps the first entry of each English; the keys view the catalogue's strings, which
    // stay unchanged while the map is used.
    for (const auto& entry : catalogue.Entries())
        byEnglish.emplace(entry->english, entry.get());
    // XLIFF's parser made every line end LF: such a source finds its English this way.
    const bool parsedLineEnds = IsXliff(document.format);
    std::unordered_map<std::string, const catalogue::TextEntry*> byParsedEnglish;
    // Only XLIFF needs this map, and only English with a CR differs once parsed; keyed by the LF
    // form, the first such entry wins.
    if (parsedLineEnds)
        for (const auto& entry : catalogue.Entries())
            if (entry->english.find('\r') != std::string_view::npos)
                byParsedEnglish.emplace(WithParsedLineEnds(entry->english), entry.get());
    const auto sameSource = [parsedLineEnds](std::string_view english, const std::string& source) {
        return english == source || (parsedLineEnds && english.find('\r') != std::string_view::npos &&
                                     WithParsedLineEnds(english) == source);
    };

    for (const ExchangeDocumentUnit& unit : document.units) {
        ImportItem item;
        item.line = unit.line;
        item.id = unit.id;
        item.english = unit.source;
        item.newText = WithoutTrailingLineBreaks(unit.target.value_or(""));
        StringPlace place;
        std::size_t file = 0;
        std::size_t string = 0;
        bool found = true;
        // An id that is missing, does not parse or names no string falls back to matching by
        // English text instead of failing.
        if (!unit.id.empty() && ParseUnitId(unit.id, place) && FindPlace(catalogue, place, file, string)) {
            const LanguageFileRecords& records = *catalogue.Files()[file];
            // A string found by id with other English adds a problem and no item, which refuses
            // the whole preview.
            if (!sameSource(records.English(string), unit.source)) {
                preview.problems.push_back({unit.line, "source changed: " + unit.id + " now reads \"" +
                                                           std::string(records.English(string)) + "\""});
                continue;
            }
            item.matchedById = true;
            item.english = std::string(records.English(string));
            item.oldText = std::string(records.Text(string, code));
        } else if (const auto exact = byEnglish.find(unit.source); exact != byEnglish.end()) {
            item.oldText = exact->second->translation;
        } else if (const auto parsed = byParsedEnglish.find(unit.source); parsed != byParsedEnglish.end()) {
            item.english = std::string(parsed->second->english);
            item.oldText = parsed->second->translation;
        } else {
            found = false;
        }
        // True only when the English was found through its parsed line ends and holds CR LF, so
        // the translation gets CR LF to match.
        if (item.english != unit.source && item.english.find("\r\n") != std::string::npos)
            item.newText = WithCrLf(item.newText);
        // A held unit is listed as NotImported even when no string matches it, since found is
        // checked only after.
        if (!unit.held.empty()) {
            item.status = ImportStatus::NotImported;
            item.reason = unit.held;
        } else if (!found) {
            item.status = ImportStatus::NotFound;
        } else {
            Judge(item, checks, services);
        }
        preview.items.push_back(std::move(item));
    }
    MarkConflicts(preview);
    return preview;
}

bool ChooseTranslation(ImportPreview& preview, std::size_t index)
{
    // A non-conflicting index changes nothing, so no item outside a conflict can be demoted here.
    if (index >= preview.items.size() || !preview.items[index].conflicting)
        return false;
    const std::string english = preview.items[index].english;
    for (std::size_t i = 0; i < preview.items.size(); ++i) {
        ImportItem& item = preview.items[i];
        if (!item.conflicting || item.english != english)
            continue;
        // Calling again with a rival's index swaps the choice, because every item of the group
        // keeps conflicting set.
        item.status = i == index ? item.judged : ImportStatus::NotImported;
        item.reason = i == index ? "chosen among the file's translations of this English"
                                 : "another translation of this English was chosen (line " +
                                       std::to_string(preview.items[index].line) + ")";
    }
    return true;
}

ImportPreview PreviewImportFile(const catalogue::CTextCatalogue& catalogue, const std::string& path,
                                catalogue::CheckKinds checks, const catalogue::CheckServices* services,
                                const std::vector<TaggedLanguage>& languages)
{
    ExchangeDocument document;
    std::vector<ExchangeProblem> problems;
    if (!ReadExchangeFile(path, document, problems)) {
        ImportPreview preview;
        preview.problems = std::move(problems);
        // A reader that failed without naming a problem still refuses the preview through this
        // general one.
        if (preview.problems.empty())
            preview.problems.push_back({0, "the file cannot be read"});
        return preview;
    }
    return PreviewImport(catalogue, document, checks, services, languages);
}

std::vector<ImportItem> AcceptedItems(const ImportPreview& preview)
{
    std::vector<ImportItem> accepted;
    // Unchanged items and unchosen conflicts stay out; of several items with one English, only the
    // first in file order is taken.
    if (preview.Refused())
        return accepted;
    std::unordered_set<std::string_view> taken;
    for (const ImportItem& item : preview.items)
        if ((item.status == ImportStatus::New || item.status == ImportStatus::Changed) &&
            taken.insert(item.english).second)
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
        // An English the catalogue no longer holds is skipped and not counted, so the result can
        // fall below AcceptedItems' size.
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
