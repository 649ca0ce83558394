#pragma once
// The sweep over one language: every string with a finding, for a reviewer's
// list and its CSV export. Plain data in, so it can run off the window's
// thread.

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "editor/catalogue/TextEntry.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::catalogue {

class ConsistencyIndex;

struct SweepFinding {
    size_t entry = 0; // index into the swept entries
    CheckKind kind = CheckKind::QtPlaceholders;
    std::string detail;
};

// Every translated string of `entries` in the language.
ConsistencyIndex BuildConsistencyIndex(const std::vector<TextEntry>& entries);

// Findings of the enabled kinds, in entry order. `progress` gets the number
// of entries done now and then, on the calling thread; a set `cancel` ends
// the sweep early with what it found so far. A long list is split over
// `threads` threads (0: one per core); the services are only read.
std::vector<SweepFinding> SweepLanguage(const std::vector<TextEntry>& entries, const CheckServices& services,
                                        CheckKinds enabled, const std::function<void(size_t done)>& progress = {},
                                        const std::atomic<bool>* cancel = nullptr, unsigned threads = 0);

// After an edit: the findings of the entries `changed` (indices into
// `entries`, whose texts are now the edited ones) are found again and replace
// theirs; the others stay as swept. The list stays in entry order.
void RecheckEntries(std::vector<SweepFinding>& findings, const std::vector<TextEntry>& entries,
                    const std::vector<size_t>& changed, const CheckServices& services, CheckKinds enabled);

// Findings per kind.
std::array<size_t, kCheckKindCount> CountFindings(const std::vector<SweepFinding>& findings);

// The findings as CSV with a header: kind, string id, English, translation,
// what differs. `kindName` gives the kind's column.
std::string FindingsCsv(const std::vector<SweepFinding>& findings, const std::vector<TextEntry>& entries,
                        const std::function<std::string(CheckKind)>& kindName);

} // namespace lingua::editor::catalogue
