/*
 * Sweeps one language's entries for check findings and keeps that list current after edits.
 * SweepLanguage splits the entries over RunInParts. Each part writes only its own vector, so the
 * threads share just the progress counter and the read-only services. The part vectors are then
 * joined in part order. RecheckEntries later swaps in fresh findings for edited entries,
 * CountFindings tallies them per kind, and FindingsCsv exports them against the same entries
 * vector.
 */
#include "editor/catalogue/QualitySweep.h"

#include <iterator>
#include <set>
#include <thread>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/ParallelParts.h"

namespace lingua::editor::catalogue {

namespace {

// Doubles every quote and puts a single quote after the opening quote when the text starts with a
// formula character; for example `=A1"x` becomes `"'=A1""x"`.
std::string CsvField(std::string_view text)
{
    // Quoted always; a leading = + - @ would make a spreadsheet run a formula.
    std::string field = "\"";
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        field += '\'';
    for (char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

} // namespace

// Every entry is passed to Add, translated or not, in entry order; the finished index is returned
// by value.
ConsistencyIndex BuildConsistencyIndex(const std::vector<TextEntry>& entries)
{
    ConsistencyIndex index;
    for (const TextEntry& entry : entries)
        index.Add(entry.english, entry.translation);
    return index;
}

std::vector<SweepFinding> SweepLanguage(const std::vector<TextEntry>& entries, const CheckServices& services,
                                        CheckKinds enabled, const std::function<void(size_t done)>& progress,
                                        const std::atomic<bool>* cancel, unsigned threads)
{
    // A thread is worth starting only for a long share of the list.
    constexpr size_t kShortestShare = 8192;
    // Cancellation and progress are checked once per block, at offsets 0, 1024, 2048 and so on
    // from the part's start.
    constexpr size_t kBlock = 1024;
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    const size_t parts = PartCount(entries.size(), kShortestShare, threads);
    std::vector<std::vector<SweepFinding>> found(parts);
    std::atomic<size_t> done{0};
    RunInParts(entries.size(), kShortestShare, threads, [&](size_t part, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if ((i - begin) % kBlock == 0) {
                // `done` grows only by whole blocks finished. A part of 2500 entries adds 1024 at
                // offsets 1024 and 2048 and leaves its last 452 uncounted, so `done` runs below
                // the true count until the final report.
                if (i != begin)
                    done += kBlock;
                // Returning ends only this part; the others stop at their own next block check,
                // and findings already pushed are kept.
                if (cancelled())
                    return;
                if (part == 0 && progress) // on the calling thread
                    progress(done.load());
            }
            const TextEntry& entry = entries[i];
            // An untranslated entry is never checked, so it has no findings.
            if (entry.translation.empty())
                continue;
            for (Finding& finding : FindFindings(CheckSubject{entry.english, entry.translation, &services}, enabled))
                found[part].push_back({i, finding.kind, std::move(finding.detail)});
        }
    });

    // Part 0's list becomes the base and the other parts are appended by move in part index order.
    std::vector<SweepFinding> findings = std::move(found[0]);
    for (size_t part = 1; part < parts; ++part)
        findings.insert(findings.end(), std::make_move_iterator(found[part].begin()),
                        std::make_move_iterator(found[part].end()));
    // After a cancel the full-count report is left out, so a caller that saw a cancel never gets
    // `entries.size()`.
    if (progress && !cancelled())
        progress(entries.size());
    return findings;
}

void RecheckEntries(std::vector<SweepFinding>& findings, const std::vector<TextEntry>& entries,
                    const std::vector<size_t>& changed, const CheckServices& services, CheckKinds enabled)
{
    // The set drops duplicate indices and iterates in ascending order, so `found` is built in
    // entry order, as the merge below needs.
    const std::set<size_t> again(changed.begin(), changed.end());
    findings.erase(std::remove_if(findings.begin(), findings.end(),
                                  [&again](const SweepFinding& finding) { return again.count(finding.entry) != 0; }),
                   findings.end());
    std::vector<SweepFinding> found;
    for (size_t i : again) {
        // An out-of-range index or a now-empty translation loses its old findings above and gains
        // none.
        if (i >= entries.size() || entries[i].translation.empty())
            continue;
        const TextEntry& entry = entries[i];
        for (Finding& finding : FindFindings(CheckSubject{entry.english, entry.translation, &services}, enabled))
            found.push_back({i, finding.kind, std::move(finding.detail)});
    }
    // Both lists are in entry order; a stable merge keeps the kinds' order within an entry.
    std::vector<SweepFinding> merged;
    merged.reserve(findings.size() + found.size());
    // After the erase, no entry is in both lists, so equal keys come from one list only and keep
    // their order. For example, old entries {2,5} with changed {5,7} give 2, new 5, 7.
    std::merge(std::make_move_iterator(findings.begin()), std::make_move_iterator(findings.end()),
               std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()), std::back_inserter(merged),
               [](const SweepFinding& a, const SweepFinding& b) { return a.entry < b.entry; });
    findings = std::move(merged);
}

// The kind's value indexes the array, so each kind must be below kCheckKindCount.
std::array<size_t, kCheckKindCount> CountFindings(const std::vector<SweepFinding>& findings)
{
    std::array<size_t, kCheckKindCount> counts{};
    for (const SweepFinding& finding : findings)
        ++counts[static_cast<size_t>(finding.kind)];
    return counts;
}

// Rows end in CRLF. `finding.entry` indexes `entries`, so the findings must come from a sweep of
// this same vector.
std::string FindingsCsv(const std::vector<SweepFinding>& findings, const std::vector<TextEntry>& entries,
                        const std::function<std::string(CheckKind)>& kindName)
{
    std::string csv = "kind,string,english,translation,difference\r\n";
    for (const SweepFinding& finding : findings) {
        const TextEntry& entry = entries[finding.entry];
        csv += CsvField(kindName(finding.kind)) + "," + CsvField(entry.stringId) + "," + CsvField(entry.english) + "," +
               CsvField(entry.translation) + "," + CsvField(finding.detail) + "\r\n";
    }
    return csv;
}

} // namespace lingua::editor::catalogue
