// The checks that keep hostile input away from the parsers must cost next to
// nothing next to the parsing itself.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/InstallationFixture.h"
#include "common/CXmlDoc.h"
#include "common/FileReading.h"
#include "common/XmlShape.h"
#include "editor/catalogue/LanguageList.h"

using lingua::CXmlDoc;
using namespace lingua::editor::catalogue;

namespace lingua::bench {
namespace {

std::vector<std::string> FileBytes(const GeneratedInstallation& installation)
{
    std::vector<std::string> files;
    for (const std::string& path : installation.Files()) {
        files.emplace_back();
        ReadWholeFile(path, files.back());
    }
    return files;
}

// The shape scan alone, over the bytes of every file of an installation;
// compare with BM_ParseBytes on the same files.
void BM_ShapeScan(benchmark::State& state)
{
    const std::vector<std::string> files = FileBytes(InstallationOf({20, static_cast<int>(state.range(0))}));
    long long bytes = 0;
    for (const std::string& file : files)
        bytes += static_cast<long long>(file.size());
    for (auto _ : state) {
        for (const std::string& file : files)
            benchmark::DoNotOptimize(XmlShapeProblem(file.data(), file.size()));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Scan and parse, as every load does.
void BM_ParseBytes(benchmark::State& state)
{
    const std::vector<std::string> files = FileBytes(InstallationOf({20, static_cast<int>(state.range(0))}));
    long long bytes = 0;
    for (const std::string& file : files)
        bytes += static_cast<long long>(file.size());
    for (auto _ : state) {
        for (const std::string& file : files) {
            CXmlDoc document;
            benchmark::DoNotOptimize(document.ParseFileBytes(file));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A language list of range(0) entries, read from one settings file.
void BM_ReadLanguageList(benchmark::State& state)
{
    const std::string path = InstallationOf({1, 1}).Folder() + "LinguaDesk-bench.ini";
    std::string ini = "[Lang]\n";
    for (int n = 1; n <= state.range(0); ++n)
        ini += "Name" + std::to_string(n) + "=Language " + std::to_string(n) + "\nLang" + std::to_string(n) + "=L" +
               std::to_string(n) + "," + std::to_string(n) + ",0,0\n";
    if (!(std::ofstream(path, std::ios::binary) << ini)) {
        state.SkipWithError("the settings file could not be written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLanguageList(path).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ShapeScan)->ArgName("strings_per_file")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBytes)->ArgName("strings_per_file")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLanguageList)->ArgName("languages")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lingua::bench
