// The quality sweep over a whole language, spelling included, and the
// spelling of one long text as the edit box underlines it after a keystroke.
// Spelling uses Debian's German dictionary; without it the figures say so.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/DictionaryChoice.h"
#include "editor/catalogue/Glossary.h"
#include "editor/catalogue/QualitySweep.h"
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

} // namespace
} // namespace lingua::bench
