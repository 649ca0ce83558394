// The quality sweep over a whole language, spelling included, the spelling
// of one long text as the edit box underlines it after a keystroke, and the
// main list's "with warnings" filter over every row: the first time, again,
// and after an edit. Spelling uses Debian's German dictionary; without it
// the figures say so.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/DictionaryChoice.h"
#include "editor/catalogue/Glossary.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/catalogue/QualitySweep.h"
#include "editor/catalogue/RowFilter.h"
#include "editor/catalogue/SpellChecker.h"

using namespace lingua::editor::catalogue;

namespace lingua::bench {
namespace {

const char* const kEnglish[] = {"Open",       "the",      "file",    "%1",     "in",  "folder",
                                "<b>now</b>", "&Save",    "changes", "to",     "{0}", "close",
                                "window",     "settings", "copy",    "delete", "all", "items"};
const char* const kGerman[] = {
    "Öffnen",     "die",        "Datei", "%1",       "im",        "Ordner",  "<b>jetzt</b>",
    "&Speichern", "Änderungen", "nach",  "{0}",      "schließen", "Fenster", "Einstellungen",
    "kopieren",   "löschen",    "alle",  "Elemente", "Dattei"}; // one misspelling in nineteen

const SpellChecker* German()
{
    static const std::unique_ptr<SpellChecker> checker = [] {
        std::string error;
        const std::string aff = FindDictionary("de_DE", SystemDictionaryFolders());
        return aff.empty() ? nullptr : SpellChecker::Load(aff, error);
    }();
    return checker.get();
}

// `count` strings of 4 to 11 words; every 50th English text repeats with
// another translation, so the consistency kinds have work.
struct Language {
    std::vector<std::string> texts; // owns what the entries view
    std::vector<TextEntry> entries;
};

const Language& LanguageOf(size_t count)
{
    static Language language;
    if (language.entries.size() == count)
        return language;
    language = Language();
    language.texts.reserve(2 * count);
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (size_t i = 0; i < count; ++i) {
        const size_t words = 4 + next() % 8;
        std::string english;
        std::string german;
        const unsigned start = next();
        for (size_t w = 0; w < words; ++w) {
            english += std::string(w ? " " : "") + kEnglish[(start + w) % std::size(kEnglish)];
            german += std::string(w ? " " : "") + kGerman[(start + w + next() % 2) % std::size(kGerman)];
        }
        if (i % 50 == 0)
            english = "Close";
        language.texts.push_back(english + " " + std::to_string(i % 1000 ? i : 0));
        language.texts.push_back(german + " " + std::to_string(i % 1000 ? i : 0));
    }
    for (size_t i = 0; i < count; ++i)
        language.entries.push_back({language.texts[2 * i], language.texts[2 * i + 1], "IDS_TEXT", 0, i});
    return language;
}

void BM_QualitySweep(benchmark::State& state)
{
    const Language& language = LanguageOf(static_cast<size_t>(state.range(0)));
    const auto threads = static_cast<unsigned>(state.range(1));
    Glossary glossary;
    glossary.Add(ReadGlossaryCsv("en,de\nfile,Datei\nfolder,Ordner\nsettings,Einstellungen\nwindow,Fenster\n").terms);
    if (!German())
        state.SetLabel("no de_DE dictionary: spelling not measured");
    size_t findings = 0;
    for (auto _ : state) {
        const ConsistencyIndex index = BuildConsistencyIndex(language.entries);
        CheckServices services;
        services.languageCode = "DE";
        services.spelling = German();
        services.consistency = &index;
        services.glossary = &glossary;
        findings = SweepLanguage(language.entries, services, kAllCheckKinds, {}, nullptr, threads).size();
    }
    state.counters["strings"] = static_cast<double>(language.entries.size());
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["threads"] = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
}
// The second argument is the number of threads, 0 for one per core.
BENCHMARK(BM_QualitySweep)->Args({300000, 1})->Args({300000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// What the edit box's underline costs after one keystroke: the whole text
// of the block spelled again.
void BM_UnderlineKeystroke(benchmark::State& state)
{
    if (!German()) {
        state.SkipWithError("no de_DE dictionary");
        return;
    }
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += std::string(kGerman[text.size() % std::size(kGerman)]) + " ";
    for (auto _ : state)
        benchmark::DoNotOptimize(German()->Misspelled(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_UnderlineKeystroke)->Arg(200)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A catalogue of the same strings in 30 files, loaded in German, and the
// quality state the main window keeps for it.
struct ListState {
    CTextCatalogue catalogue;
    QualityContext quality;
    std::vector<TextEntry*> rows;
};

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return out;
}

ListState& ListOf(size_t count)
{
    static ListState state;
    if (!state.rows.empty())
        return state;
    const Language& language = LanguageOf(count);
    constexpr size_t kFiles = 30;
    for (size_t file = 0; file < kFiles; ++file) {
        std::string xml = "<R>";
        for (size_t i = file * count / kFiles; i < (file + 1) * count / kFiles; ++i)
            xml += "<S" + std::to_string(i) + "><EN>" + Escaped(std::string(language.entries[i].english)) +
                   "</EN><DE>" + Escaped(std::string(language.entries[i].translation)) + "</DE></S" +
                   std::to_string(i) + ">";
        auto records = std::make_unique<lingua::LanguageFileRecords>();
        records->ReadBytes(xml + "</R>");
        state.catalogue.AddFile(std::move(records));
    }
    state.catalogue.LoadLanguage("DE");
    const std::string glossary = std::filesystem::temp_directory_path() / "quality_bench_glossary.csv";
    std::ofstream(glossary) << "en,de\nfile,Datei\nfolder,Ordner\nsettings,Einstellungen\nwindow,Fenster\n";
    LanguageInfo german;
    german.code = u"DE";
    QualitySettings settings;
    settings.dictionaryChoice = FindDictionary("de_DE", SystemDictionaryFolders());
    settings.glossaries = {{glossary, true}};
    state.quality.Prepare(german, settings, state.catalogue);
    for (const auto& entry : state.catalogue.Entries())
        state.rows.push_back(entry.get());
    return state;
}

size_t WarnedRows(ListState& list)
{
    size_t warned = 0;
    for (const TextEntry* row : list.rows)
        warned += list.quality.RowWarningsOf(list.catalogue, *row, kAllCheckKinds) != 0;
    return warned;
}

// The filter as the main window runs it: the rows' states found ahead on
// every core, then every row judged. Run in this order: the first time,
// again, after an edit of one English text (strings in 300 files' worth).
void BM_ListWarnings(benchmark::State& state)
{
    ListState& list = ListOf(300000);
    if (!German())
        state.SetLabel("no de_DE dictionary: spelling not measured");
    size_t warned = 0;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            state.PauseTiming();
            list.catalogue.ApplyTranslation(std::string(list.rows[50]->english), "Schließen jetzt", list.rows);
            state.ResumeTiming();
        }
        list.quality.FindRowWarnings(list.catalogue, list.rows, kAllCheckKinds);
        warned = WarnedRows(list);
    }
    state.counters["rows"] = static_cast<double>(list.rows.size());
    state.counters["warned"] = static_cast<double>(warned);
}
BENCHMARK(BM_ListWarnings)
    ->ArgName("first_again_edited")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same rows judged by the pair checks alone, as the filter did before.
void BM_ListPairWarnings(benchmark::State& state)
{
    ListState& list = ListOf(300000);
    size_t warned = 0;
    for (auto _ : state) {
        warned = 0;
        for (const TextEntry* row : list.rows)
            warned += HasWarnings(list.catalogue, *row, kAllCheckKinds);
    }
    state.counters["warned"] = static_cast<double>(warned);
}
BENCHMARK(BM_ListPairWarnings)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace lingua::bench
