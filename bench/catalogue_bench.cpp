// Reading language files and working on the text catalogue.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/InstallationFixture.h"
#include "common/CXmlDoc.h"
#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"

using lingua::CXmlDoc;
using lingua::LanguageFileRecords;
using namespace lingua::editor::catalogue;

namespace lingua::bench {
namespace {

// Every benchmark here uses 20 files and varies only the number of strings per file, so each size
// maps to one cached installation.
constexpr int kFiles = 20;

InstallationShape ShapeOf(const benchmark::State& state)
{
    // range(0) is the argument set by Sizes: 200 or 2000.
    return {kFiles, static_cast<int>(state.range(0))};
}

// Loads every file of the installation into a catalogue; false if one fails.
bool LoadDocuments(const GeneratedInstallation& installation, CTextCatalogue& catalogue)
{
    // The catalogue takes ownership of each file's records. On the first read failure this returns
    // false, leaving the catalogue partly filled.
    for (const std::string& path : installation.Files()) {
        auto file = std::make_unique<LanguageFileRecords>();
        if (!file->ReadFile(path))
            return false;
        catalogue.AddFile(std::move(file));
    }
    return !installation.Files().empty();
}

void BM_ParseAllFiles(benchmark::State& state)
{
    const GeneratedInstallation& installation = InstallationOf(ShapeOf(state));
    for (auto _ : state) {
        // Each document is destroyed at the end of the loop body, so the time per iteration
        // includes freeing every tree as well as parsing it.
        for (const std::string& path : installation.Files()) {
            CXmlDoc doc;
            if (!doc.LoadFile(path)) {
                state.SkipWithError("a generated file did not load");
                return;
            }
            benchmark::DoNotOptimize(doc.RootElement());
        }
    }
    // Reporting items as strings and bytes as XML bytes lets the output show rates per string and
    // per byte.
    state.SetItemsProcessed(state.iterations() * installation.TotalStrings());
    state.SetBytesProcessed(state.iterations() * installation.TotalBytes());
}

void BM_LoadLanguage(benchmark::State& state)
{
    const GeneratedInstallation& installation = InstallationOf(ShapeOf(state));
    CTextCatalogue catalogue;
    if (!LoadDocuments(installation, catalogue)) {
        state.SkipWithError("the generated installation did not load");
        return;
    }
    for (auto _ : state) {
        // Rebuilds the DE entries from records loaded once before the loop; no file is read again
        // inside the timing.
        catalogue.LoadLanguage("DE");
        benchmark::DoNotOptimize(catalogue.Entries().data());
    }
    state.SetItemsProcessed(state.iterations() * installation.TotalStrings());
}

void SearchFor(benchmark::State& state, const char* text)
{
    const GeneratedInstallation& installation = InstallationOf(ShapeOf(state));
    CTextCatalogue catalogue;
    if (!LoadDocuments(installation, catalogue)) {
        state.SkipWithError("the generated installation did not load");
        return;
    }
    // DE is loaded once, outside the loop, so only Search is measured.
    catalogue.LoadLanguage("DE");
    size_t found = 0;
    for (auto _ : state) {
        found = catalogue.Search(text).size();
        benchmark::DoNotOptimize(found);
    }
    // kRareText sits in one DE text and kCommonText in all of them, so the two benchmarks compare
    // searches with very different numbers of hits.
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * installation.TotalStrings());
}

void BM_SearchRare(benchmark::State& state)
{
    SearchFor(state, kRareText);
}
void BM_SearchCommon(benchmark::State& state)
{
    SearchFor(state, kCommonText);
}

// Strings per file; the two sizes differ by 10x so growth is visible.
void Sizes(benchmark::internal::Benchmark* b)
{
    // Over 20 files these two sizes give 4,000 and 40,000 strings.
    b->ArgName("strings_per_file")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ParseAllFiles)->Apply(Sizes);
BENCHMARK(BM_LoadLanguage)->Apply(Sizes);
BENCHMARK(BM_SearchRare)->Apply(Sizes);
BENCHMARK(BM_SearchCommon)->Apply(Sizes);

} // namespace
} // namespace lingua::bench
