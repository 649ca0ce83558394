// The edit journal at start: a journal of many edits read to the recovery
// list, and all of them restored into the catalogue, as the translator meets
// them after a crash.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/journal/EditJournal.h"
#include "editor/journal/Recovery.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::journal;

namespace lingua::bench {
namespace {

// Prepare and the measured runs pass the same two arguments to Open, so the measured runs open the
// journal that Prepare appended to.
constexpr const char* kInstallation = "/opt/journal-bench/";

std::string TemporaryFolder()
{
    // mkdtemp fills in the XXXXXX in place and creates the folder. On failure an empty string is
    // returned.
    std::string folder = (std::filesystem::temp_directory_path() / "journal-bench-XXXXXX").string();
    return mkdtemp(folder.data()) ? folder : std::string();
}

std::string English(int k)
{
    // The English text is the key that ties each journal entry to string S k of the language file.
    return "Sentence number " + std::to_string(k) + " of the bench";
}

// A language file of `count` strings and a journal of `count` edits of them,
// each edited twice and every fourth reverted once, as a long day leaves it.
void Prepare(const std::string& folder, int count, std::string& languageFile)
{
    // The language file stays in memory and is never written to disk; only the restore benchmark
    // reads it, through ReadBytes. Every DE text starts as "alt".
    languageFile = "<Strings>";
    for (int k = 0; k < count; ++k)
        languageFile +=
            "<S" + std::to_string(k) + "><EN>" + English(k) + "</EN><DE>alt</DE></S" + std::to_string(k) + ">";
    languageFile += "</Strings>";
    std::string path;
    {
        CEditJournal journal;
        journal.Open(kInstallation, folder);
        path = journal.Path();
    }
    std::string bytes;
    // Round 0 writes one edit per string, plus a revert for every fourth string; round 1 writes a
    // second edit per string. For 50,000 strings that is 50,000 + 12,500 + 50,000 = 112,500
    // entries. The measured code is expected to offer exactly one pending edit per string, as the
    // size checks require.
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < count; ++k) {
            bytes +=
                EncodeEntry({JournalKind::Edit, 1, "DE", English(k), "neu " + std::to_string(round), {}, false, {}});
            if (round == 0 && k % 4 == 0)
                bytes += EncodeEntry({JournalKind::Revert, 1, "DE", English(k), {}, {}, false, {}});
        }
    }
    // Binary append keeps the encoded entries exactly as EncodeEntry produced them.
    std::ofstream(path, std::ios::app | std::ios::binary) << bytes;
}

void BM_JournalToRecoveryList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // The folder is prepared once, and every iteration reopens the same journal. The measured code
    // is expected to offer every edit on each open, as the check below requires.
    const std::string folder = TemporaryFolder();
    std::string languageFile;
    Prepare(folder, count, languageFile);
    for (auto _ : state) {
        CEditJournal journal;
        journal.Open(kInstallation, folder);
        const std::vector<JournalEdit> offered = journal.PendingEdits();
        // break rather than return, so the folder is still removed after the loop.
        if (offered.size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the journal did not offer every edit");
            break;
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_JournalRestoreAll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Restoring changes the catalogue, so each iteration prepares a fresh folder, journal and
    // catalogue with timing paused.
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = TemporaryFolder();
        std::string languageFile;
        Prepare(folder, count, languageFile);
        CTextCatalogue catalogue;
        auto file = std::make_unique<LanguageFileRecords>();
        file->ReadBytes(languageFile);
        catalogue.AddFile(std::move(file));
        catalogue.LoadLanguage("DE");
        state.ResumeTiming();

        CEditJournal journal;
        journal.Open(kInstallation, folder);
        journal.Attach(&catalogue);
        // The measured span is opening the journal, attaching the catalogue, reading the pending
        // edits and restoring all of them.
        const RestoreResult result = RestoreFromJournal(journal, catalogue, journal.PendingEdits());

        state.PauseTiming();
        if (result.restored.size() != static_cast<std::size_t>(count))
            state.SkipWithError("not every edit was restored");
        // The catalogue is detached before the iteration ends, since it is destroyed at the end of
        // the loop body.
        journal.Attach(nullptr);
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_JournalToRecoveryList)->Arg(50000)->Unit(benchmark::kMillisecond);
// A fixed 3 iterations, because each one repeats the whole untimed preparation.
BENCHMARK(BM_JournalRestoreAll)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace lingua::bench
