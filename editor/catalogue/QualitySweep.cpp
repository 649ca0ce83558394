#include "editor/catalogue/QualitySweep.h"

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"

namespace lingua::editor::catalogue {

namespace {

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

ConsistencyIndex BuildConsistencyIndex(const std::vector<TextEntry>& entries)
{
    ConsistencyIndex index;
    for (const TextEntry& entry : entries)
        index.Add(entry.english, entry.translation);
    return index;
}

std::vector<SweepFinding> SweepLanguage(const std::vector<TextEntry>& entries, const CheckServices& services,
                                        CheckKinds enabled, const std::function<void(size_t done)>& progress,
                                        const std::atomic<bool>* cancel)
{
    std::vector<SweepFinding> findings;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i % 1024 == 0) {
            if (cancel && cancel->load())
                break;
            if (progress)
                progress(i);
        }
        const TextEntry& entry = entries[i];
        if (entry.translation.empty())
            continue;
        for (Finding& finding : FindFindings(CheckSubject{entry.english, entry.translation, &services}, enabled))
            findings.push_back({i, finding.kind, std::move(finding.detail)});
    }
    if (progress && !(cancel && cancel->load()))
        progress(entries.size());
    return findings;
}

std::array<size_t, kCheckKindCount> CountFindings(const std::vector<SweepFinding>& findings)
{
    std::array<size_t, kCheckKindCount> counts{};
    for (const SweepFinding& finding : findings)
        ++counts[static_cast<size_t>(finding.kind)];
    return counts;
}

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
