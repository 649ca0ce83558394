// The applier and LinguaDesk's start measured against the library's floor:
// TinyXML reading, parsing and printing the same files once, on one core.
// Every measurement runs in a child process of its own, so the peak memory
// it reports (getrusage max RSS) is that measurement's alone.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "bench/LargeInstallation.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LoadingWorker.h"
#include "reviser/RevisionApplier.h"

using namespace lingua::editor::catalogue;

namespace lingua::bench {
namespace {

struct ChildFigures {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of all its threads
    long maxRssKb = 0;
    long pageFaults = 0; // minor faults: fresh pages of memory touched
    bool ok = false;
};

// A measurement whose clock covers only a part of its work sets this to
// the seconds of that part.
double g_partSeconds = -1;

// Runs `work` in a forked child; its wall time and peak resident memory.
ChildFigures InChild(const std::function<bool()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        close(channel[0]);
        const auto start = std::chrono::steady_clock::now();
        ChildFigures figures;
        figures.ok = work();
        figures.seconds = g_partSeconds >= 0
                              ? g_partSeconds
                              : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        figures.maxRssKb = usage.ru_maxrss;
        figures.pageFaults = usage.ru_minflt;
        figures.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        const ssize_t written = write(channel[1], &figures, sizeof figures);
        _exit(written == sizeof figures ? 0 : 1);
    }
    close(channel[1]);
    ChildFigures figures;
    if (read(channel[0], &figures, sizeof figures) != sizeof figures)
        figures.ok = false;
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

// The fastest run of each measurement, for the ratios: with
// --benchmark_repetitions=N every ratio divides by the fastest floor.
std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

// Prints the figures of `work`, and for each floor measured before, how
// many times that floor's time it took (counter "over_" + floor name).
void Measure(benchmark::State& state, const std::string& name, const std::function<bool()>& work,
             const std::vector<std::string>& floorNames = {})
{
    const double xmlBytes = static_cast<double>(LargeInstallation().TotalBytes());
    ChildFigures figures;
    for (auto _ : state) {
        figures = InChild(work);
        if (!figures.ok) {
            state.SkipWithError("the measurement failed");
            return;
        }
        state.SetIterationTime(figures.seconds);
    }
    double& fastest = Seconds()[name];
    if (fastest == 0 || figures.seconds < fastest)
        fastest = figures.seconds;
    state.counters["cpu_s"] = figures.cpuSeconds;
    state.counters["faults_k"] = static_cast<double>(figures.pageFaults) / 1e3;
    state.counters["xml_MB"] = xmlBytes / 1e6;
    state.counters["peak_MB"] = static_cast<double>(figures.maxRssKb) / 1e3;
    state.counters["peak_over_xml"] = static_cast<double>(figures.maxRssKb) * 1024 / xmlBytes;
    for (const std::string& floorName : floorNames) {
        if (Seconds()[floorName] > 0)
            state.counters["over_" + floorName] = figures.seconds / Seconds()[floorName];
    }
}

bool ParseEveryFile()
{
    for (const std::string& path : LargeInstallation().Files()) {
        TiXmlDocument document;
        if (!document.LoadFile(path.c_str()))
            return false;
    }
    return true;
}

bool ParseAndPrintEveryFile()
{
    const std::string out = LargeInstallation().Folder() + "printed.out";
    for (const std::string& path : LargeInstallation().Files()) {
        TiXmlDocument document;
        if (!document.LoadFile(path.c_str()) || !document.SaveFile(out.c_str()))
            return false;
    }
    std::remove(out.c_str());
    return true;
}

// A floor loop frees each tree before the next file. Depending on the
// heap it inherits, glibc gives that memory back to the system and the
// next file faults fresh pages in again, which can more than double the
// time; told to keep freed memory, the loop measures TinyXML's own work.
std::function<bool()> KeepingFreedPages(bool (*work)())
{
    return [work] {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return work();
    };
}

// The floors of a run: every file read, parsed and printed back by TinyXML
// itself, one after another, on one core.
void BM_FloorParseAndPrint(benchmark::State& state)
{
    Measure(state, "parse_print_floor", ParseAndPrintEveryFile);
}

void BM_FloorParseAndPrintKeepingPages(benchmark::State& state)
{
    Measure(state, "kept_pages_parse_print_floor", KeepingFreedPages(ParseAndPrintEveryFile));
}

// The floors of LinguaDesk's start: every file read and parsed, one core.
void BM_FloorParse(benchmark::State& state)
{
    Measure(state, "parse_floor", ParseEveryFile);
}

void BM_FloorParseKeepingPages(benchmark::State& state)
{
    Measure(state, "kept_pages_parse_floor", KeepingFreedPages(ParseEveryFile));
}

// LinguaPatch on one folder as the program runs it: apply, then release
// the state as the end of the flow does.
void BM_WholeApply(benchmark::State& state)
{
    const std::string& document = LargeRevisionDocument();
    Measure(state, "apply",
            [&] {
                reviser::ApplierState applier;
                const reviser::ApplyOutcome outcome =
                    reviser::ApplyRevisions(document, applier, LargeInstallation().Folder(), u"bench");
                applier.Clear();
                return outcome.writtenFiles.size() == static_cast<std::size_t>(kLargeFiles);
            },
            {"parse_print_floor", "kept_pages_parse_print_floor"});
}

// LinguaDesk's start as the loading worker runs it, without the dialog's
// pauses: scan, parse and build the entries of DE while later files still
// parse. The start ends there; the catalogue lives on until the program
// ends, so it is left to the child's exit rather than freed on the clock.
AppContext* LoadedDesk()
{
    auto* context = new AppContext;
    context->languages.push_back({1, u"Deutsch", u"DE"});
    context->currentLanguage = &context->languages.front();
    LoadCatalogue(*context, LargeInstallation().Folder());
    return context->catalogue.Entries().size() == static_cast<std::size_t>(kLargeFiles) * kLargeStringsPerFile
               ? context
               : nullptr;
}

// The goals of the start, printed beside its figures: at most 0.25 times
// TinyXML's parse with freed pages kept, at most 2.5 times the XML bytes.
constexpr double kStartGoalOverFloor = 0.25;
constexpr double kStartGoalPeakOverXml = 2.5;
// A language switch: under a tenth of the start.
constexpr double kSwitchGoalOverStart = 0.1;

void BM_DeskLoad(benchmark::State& state)
{
    Measure(state, "desk-load", [] { return LoadedDesk() != nullptr; }, {"parse_floor", "kept_pages_parse_floor"});
    state.counters["goal_over_kept_pages_parse_floor"] = kStartGoalOverFloor;
    state.counters["goal_peak_over_xml"] = kStartGoalPeakOverXml;
}

// A language switch after the start, as the Language menu runs it: the
// entries of JPN from the records, no file read again. Only the switch is
// on the clock.
void BM_DeskLanguageSwitch(benchmark::State& state)
{
    Measure(state, "desk-switch", [] {
        AppContext* context = LoadedDesk();
        if (!context)
            return false;
        const auto start = std::chrono::steady_clock::now();
        context->catalogue.LoadLanguage("JPN");
        g_partSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return context->catalogue.Entries().size() == static_cast<std::size_t>(kLargeFiles) * kLargeStringsPerFile;
    });
    if (Seconds()["desk-load"] > 0)
        state.counters["over_start"] = Seconds()["desk-switch"] / Seconds()["desk-load"];
    state.counters["goal_over_start"] = kSwitchGoalOverStart;
}

// Floors first: the ratios divide by them.
BENCHMARK(BM_FloorParseAndPrint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorParseAndPrintKeepingPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeApply)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorParse)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorParseKeepingPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskLanguageSwitch)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lingua::bench
