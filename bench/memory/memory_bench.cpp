// How long suggestions take for one string: the memory (SQLite, the
// translator's default store) and the catalogue's trigram index, ranked.
//
//   lingua_memory_bench [memory units] [catalogue strings] [memory file]
//
// The memory file is built once and kept (building a million units takes a
// while); a later run with the same size reuses it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "editor/memory/SqliteMemory.h"
#include "editor/memory/Suggestions.h"
#include "editor/memory/TextIndex.h"

using namespace lingua::editor::memory;
using Clock = std::chrono::steady_clock;

namespace {

// Fractional milliseconds from the steady clock, so changes to the wall clock cannot distort
// timings.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// English-like sentences: made-up words whose use follows Zipf's law, so
// "the" of this language is as common as the real one.
class SentenceMaker {
public:
    // Word i gets weight 1/(i+1), so the first word is drawn twice as often as the second and ten
    // times as often as the tenth. Repeated words simply share their draws.
    explicit SentenceMaker(unsigned seed) : m_random(seed)
    {
        // consonant and vowel in turn, two to ten letters
        const std::string consonants = "bcdfghjklmnprstvwxz";
        const std::string vowels = "aeiouy";
        std::uniform_int_distribution<int> length(2, 10);
        while (m_words.size() < 20000) {
            std::string word;
            const int letters = length(m_random);
            for (int k = 0; k < letters; ++k) {
                const std::string& from = (k % 2 == 0) ? consonants : vowels;
                word.push_back(from[m_random() % from.size()]);
            }
            m_words.push_back(word);
        }
        std::vector<double> weights;
        for (std::size_t i = 0; i < m_words.size(); ++i)
            weights.push_back(1.0 / static_cast<double>(i + 1));
        m_zipf = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    }

    // Every word begins with a lowercase consonant, so subtracting 'a' and adding 'A' always gives
    // its capital.
    std::string Sentence()
    {
        std::uniform_int_distribution<int> length(2, 12);
        std::string sentence;
        for (int k = length(m_random); k > 0; --k)
            sentence += (sentence.empty() ? "" : " ") + m_words[m_zipf(m_random)];
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
        return sentence;
    }

    // The sentence with one word changed, as a revised string would be.
    std::string Variant(const std::string& sentence)
    {
        std::string changed = sentence;
        // For the remembered sentences main passes, the last word is the appended number, so the
        // number is what gets swapped for a word. The new word can equal the old one, and the
        // result then equals the input. A one-word sentence gets an "s" instead.
        const std::size_t space = changed.rfind(' ');
        if (space == std::string::npos)
            return changed + "s";
        return changed.substr(0, space + 1) + m_words[m_zipf(m_random)];
    }

private:
    std::mt19937 m_random;
    std::vector<std::string> m_words;
    std::discrete_distribution<std::size_t> m_zipf;
};

struct Figures {
    double median = 0;
    double p95 = 0;
    double max = 0;
    double mean = 0;
};

// Sorts its own copy and indexes by rank: for 202 timings the median is element 101 and p95
// element 191 (202 * 95 / 100). The series must not be empty.
Figures Summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    Figures figures;
    for (double t : times)
        figures.mean += t / static_cast<double>(times.size());
    figures.median = times[times.size() / 2];
    figures.p95 = times[times.size() * 95 / 100];
    figures.max = times.back();
    return figures;
}

void Print(const char* what, const Figures& f)
{
    std::printf("%-44s median %7.2f ms   p95 %7.2f ms   max %7.2f ms   mean %7.2f ms\n", what, f.median, f.p95, f.max,
                f.mean);
}

} // namespace

int main(int argc, char** argv)
{
    // atol turns a non-number into 0. The default file name carries the unit count, so runs of
    // different sizes keep separate files.
    const long units = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long strings = argc > 2 ? std::atol(argv[2]) : 300000;
    const std::string file =
        argc > 3
            ? argv[3]
            : (std::filesystem::temp_directory_path() / ("lingua-memory-bench-" + std::to_string(units) + ".sqlite"))
                  .string();
    // A fixed seed makes every run produce the same remembered sentences, which a reused memory
    // file relies on.
    SentenceMaker maker(20261214);
    std::vector<std::string> remembered;
    remembered.reserve(static_cast<std::size_t>(units));
    for (long i = 0; i < units; ++i)
        remembered.push_back(maker.Sentence() + " " + std::to_string(i % 97));

    SqliteMemory memory(file);
    if (!memory.IsOpen()) {
        std::fprintf(stderr, "%s\n", memory.LastError().c_str());
        return 1;
    }
    // Only units from count up to units are added, so a partial file is completed and a full one
    // is reused as it is.
    std::int64_t count = 0;
    memory.Count(count);
    if (count < units) {
        const auto start = Clock::now();
        std::vector<MemoryUnit> batch;
        for (long i = count; i < units; ++i) {
            batch.push_back(
                {remembered[static_cast<std::size_t>(i)], "DE", "Übersetzung " + std::to_string(i), i, "/opt/app"});
            // Stores every 50000 units and at the last index. Any failed Store ends the run with
            // the memory's error.
            if (batch.size() == 50000 || i + 1 == units) {
                if (!memory.Store(batch)) {
                    std::fprintf(stderr, "%s\n", memory.LastError().c_str());
                    return 1;
                }
                batch.clear();
            }
        }
        std::printf("memory of %ld units built in %.1f s (%s)\n", units, MillisecondsSince(start) / 1000, file.c_str());
    } else {
        std::printf("memory of %lld units reused (%s)\n", static_cast<long long>(count), file.c_str());
    }

    std::vector<std::string> catalogue;
    catalogue.reserve(static_cast<std::size_t>(strings));
    // A second maker with its own seed keeps the catalogue apart from the remembered sentences.
    SentenceMaker other(7);
    for (long i = 0; i < strings; ++i)
        catalogue.push_back(other.Sentence());
    auto start = Clock::now();
    const TextIndex index(catalogue);
    std::printf("catalogue index of %ld strings built in %.0f ms (once, on the first suggestion)\n", strings,
                MillisecondsSince(start));

    // half the strings revise a remembered sentence, half are new
    std::vector<std::string> queries;
    std::vector<std::string> revised; // per query: the remembered sentence it revises, or empty
    std::mt19937 pick(1);
    // Even i give fresh sentences and odd i revise a random remembered one. An entry of revised
    // stays empty when the variant came out unchanged, so such queries are not counted as
    // revisions.
    for (int i = 0; i < 200; ++i) {
        const std::string& known = remembered[pick() % remembered.size()];
        queries.push_back(i % 2 ? maker.Variant(known) : maker.Sentence());
        revised.push_back(i % 2 && queries.back() != known ? known : std::string());
    }
    // Two short queries; the resize gives them empty revised entries, so they count as new.
    queries.push_back("OK");
    queries.push_back("On");
    revised.resize(queries.size());
    std::size_t revisions = 0;
    std::size_t revisionsFound = 0;

    std::vector<double> memoryTimes, catalogueTimes, totalTimes;
    std::size_t offered = 0;
    // Every catalogue id gets one pair made from its number: id 42 yields "Text 42" and "IDS_42".
    const auto translations = [&](std::uint32_t id) -> std::vector<std::pair<std::string, std::string>> {
        return {{"Text " + std::to_string(id), "IDS_" + std::to_string(id)}};
    };
    // Each query is timed three ways: the memory lookup, the catalogue lookup, and everything
    // including the ranking.
    for (std::size_t q = 0; q < queries.size(); ++q) {
        const std::string& query = queries[q];
        const auto begin = Clock::now();
        std::vector<Suggestion> suggestions;
        const auto memoryStart = Clock::now();
        MemorySuggestions(memory, query, "DE", suggestions);
        memoryTimes.push_back(MillisecondsSince(memoryStart));
        if (!revised[q].empty()) {
            ++revisions;
            // any_of gives 0 or 1, so this counts the revisions whose original sentence appears
            // among the memory suggestions.
            revisionsFound += std::any_of(suggestions.begin(), suggestions.end(),
                                          [&](const Suggestion& s) { return s.english == revised[q]; });
        }
        const auto catalogueStart = Clock::now();
        std::vector<Suggestion> fromCatalogue = CatalogueSuggestions(index, query, translations);
        catalogueTimes.push_back(MillisecondsSince(catalogueStart));
        suggestions.insert(suggestions.end(), fromCatalogue.begin(), fromCatalogue.end());
        // BestFirst ranks memory and catalogue suggestions together with a limit of 9. offered
        // sums the sizes of the returned lists.
        offered += BestFirst(std::move(suggestions), 9).size();
        totalTimes.push_back(MillisecondsSince(begin));
    }
    std::printf("%zu strings asked, %zu suggestions offered; %zu of %zu revised sentences found what they revise\n",
                queries.size(), offered, revisionsFound, revisions);
    Print("memory (1 string)", Summarise(memoryTimes));
    Print("catalogue (1 string)", Summarise(catalogueTimes));
    Print("all suggestions for one string", Summarise(totalTimes));
    return 0;
}
