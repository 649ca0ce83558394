// Applying a revision document: the indexed matching against the plain
// loop that visits every string for every entry, on the same data.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/LargeInstallation.h"
#include "common/CXmlDoc.h"
#include "reviser/RevisionApplier.h"
#include "reviser/RevisionEntries.h"
#include "reviser/StringMatcher.h"

using lingua::CXmlDoc;

namespace lingua::bench {
namespace {

// Replaces any documents from the previous run with freshly loaded ones, so each matching run
// starts from unmodified trees. It stops at the first file that fails to load, and an empty
// installation also counts as a failure.
bool LoadAll(std::vector<reviser::LanguageFileDocument>& documents)
{
    documents.clear();
    for (const std::string& path : LargeInstallation().Files()) {
        auto document = std::make_unique<CXmlDoc>();
        if (!document->LoadFile(path))
            return false;
        documents.emplace_back();
        documents.back().document = std::move(document);
        documents.back().path = path;
    }
    return !documents.empty();
}

using Clock = std::chrono::steady_clock;

// Seconds per run of each measured method, for the ratio.
std::map<std::string, double>& Seconds()
{
    // This map is shared by every benchmark in the program. It keeps one per-run figure per name,
    // so a plain benchmark registered after its indexed counterpart can divide by that
    // counterpart's figure.
    static std::map<std::string, double> seconds;
    return seconds;
}

void Record(benchmark::State& state, const std::string& name, double seconds)
{
    // Turns summed seconds into seconds per run. For example, three indexed runs totalling 1.5 s
    // record 0.5 s, so a figure from 3 iterations compares fairly with a figure from 1.
    if (state.iterations() > 0)
        Seconds()[name] = seconds / static_cast<double>(state.iterations());
}

// On the plain benchmark: how many times longer it took than the indexed one.
void ReportRatio(benchmark::State& state, const std::string& indexed, const std::string& plain)
{
    const auto& s = Seconds();
    // The counter appears only when both figures exist and the indexed one is above zero. Running
    // the plain benchmark alone therefore just omits the counter.
    if (s.count(indexed) && s.count(plain) && s.at(indexed) > 0)
        state.counters["plain_over_indexed"] = s.at(plain) / s.at(indexed);
}

// Matching alone: the files are loaded anew, untimed, before every run.
void Match(benchmark::State& state, reviser::MatchMethod method, const std::string& name)
{
    // The entries are parsed once, outside the loop, so reading the document is never part of the
    // measured time.
    const std::vector<reviser::RevisionEntry> entries = reviser::ReadRevisions(LargeRevisionDocument()).entries;
    std::vector<reviser::LanguageFileDocument> documents;
    double seconds = 0;
    for (auto _ : state) {
        // Loading stays off the framework's clock, and the manual clock below covers only the
        // matching call.
        state.PauseTiming();
        const bool loaded = LoadAll(documents);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the generated installation did not load");
            return;
        }
        const auto start = Clock::now();
        const std::vector<bool> matched = method == reviser::MatchMethod::Indexed
                                              ? reviser::MatchIndexed(entries, documents)
                                              : reviser::MatchStepByStep(entries, documents);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(matched.size());
    }
    Record(state, name, seconds);
    // Counts the documents that the last run's matching marked as modified.
    std::size_t modified = 0;
    for (const auto& document : documents)
        modified += document.modified ? 1 : 0;
    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["strings"] = static_cast<double>(LargeInstallation().TotalStrings());
    state.counters["files_changed"] = static_cast<double>(modified);
}

void BM_MatchIndexed(benchmark::State& state)
{
    Match(state, reviser::MatchMethod::Indexed, "match-indexed");
}

void BM_MatchPlainLoop(benchmark::State& state)
{
    Match(state, reviser::MatchMethod::StepByStep, "match-plain");
    ReportRatio(state, "match-indexed", "match-plain");
}

// The whole folder: walk twice, load, match, write the changed files.
void Apply(benchmark::State& state, reviser::MatchMethod method, const std::string& name)
{
    // One state object serves every run. It is cleared between runs with timing paused, so each
    // run starts empty and the clearing is not measured.
    reviser::ApplierState applier;
    std::size_t written = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const reviser::ApplyOutcome outcome =
            reviser::ApplyRevisions(LargeRevisionDocument(), applier, LargeInstallation().Folder(), u"bench", method);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Only the last run's count of written files is reported.
        written = outcome.writtenFiles.size();
        state.PauseTiming();
        applier.Clear();
        state.ResumeTiming();
    }
    Record(state, name, seconds);
    state.counters["files_written"] = static_cast<double>(written);
}

void BM_ApplyIndexed(benchmark::State& state)
{
    Apply(state, reviser::MatchMethod::Indexed, "apply-indexed");
}

void BM_ApplyPlainLoop(benchmark::State& state)
{
    Apply(state, reviser::MatchMethod::StepByStep, "apply-plain");
    ReportRatio(state, "apply-indexed", "apply-plain");
}

// Each run takes seconds; a fixed count keeps the whole program short.
BENCHMARK(BM_MatchIndexed)->Iterations(3)->Unit(benchmark::kMillisecond);
// This benchmark is registered after the indexed one, so ReportRatio finds the indexed figure
// already recorded.
BENCHMARK(BM_MatchPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyIndexed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lingua::bench
