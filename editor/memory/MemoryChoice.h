#pragma once
// Which memory LinguaDesk works with: the team's shared one on a PostgreSQL
// server when the user's settings name one and it answers, else the
// translator's own file. A shared memory that fails later hands over to the
// own file for the rest of the run, so no edit is lost.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/memory/ITranslationMemory.h"
#include "editor/memory/MemoryQueries.h"
#include "editor/memory/PostgresMemory.h"

namespace lingua::editor::memory {

class MemoryWithFallback : public ITranslationMemory {
public:
    // `shared` may be null; `local` opens on first need.
    MemoryWithFallback(std::unique_ptr<ITranslationMemory> shared, std::string localFile);
    ~MemoryWithFallback() override;

    // Why the shared memory is not (or no longer) used; empty while it is,
    // or when none is chosen. Taken once: the next call returns empty.
    std::string TakeNotice();
    bool UsesShared() const { return m_shared != nullptr; }

    bool Store(const std::vector<MemoryUnit>& units) override;
    bool Candidates(const std::string& english, const std::string& language, std::size_t limit,
                    std::vector<MemoryUnit>& units) override;
    bool Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units) override;
    bool Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                    std::vector<MemoryUnit>& units) override;
    bool ForEach(const std::function<void(const MemoryUnit&)>& visit) override;
    bool Count(std::int64_t& units) override;
    const std::string& LastError() const override { return m_error; }

    void SetNotice(std::string notice) { m_notice = std::move(notice); }

private:
    // The store to use now; null when not even the own file opens.
    ITranslationMemory* Current();
    // Runs `call` on the current store; when the shared one fails, gives it
    // up and runs `call` on the own file.
    bool Run(const std::function<bool(ITranslationMemory&)>& call);

    std::unique_ptr<ITranslationMemory> m_shared;
    std::unique_ptr<ITranslationMemory> m_local;
    std::string m_localFile;
    std::string m_notice;
    std::string m_error;
};

// The memory for a run: `connection` empty means the own file only. A
// shared memory's statements each get `statementTimeout`; one that does not
// answer in time hands over to the own file, as a server that is gone does.
std::unique_ptr<MemoryWithFallback>
OpenMemory(const std::string& connection, const std::string& localFile,
           std::chrono::milliseconds statementTimeout = PostgresMemory::kDefaultStatementTimeout);

// Whether a connection string names a password: one that belongs in the
// user's ~/.pgpass, never in a settings file.
bool ConnectionHasPassword(const std::string& connection);

// The units of every edit of a revision record (language code -> English ->
// new text, whatever the maps compare by); codes that are no language codes
// are left out.
template <typename Record>
std::vector<MemoryUnit> UnitsOfEdits(const Record& record, std::int64_t time, const std::string& installation)
{
    std::vector<MemoryUnit> units;
    for (const auto& [code, edits] : record) {
        if (!IsLanguageCode(code))
            continue;
        for (const auto& [english, text] : edits)
            if (!english.empty() && !text.empty())
                units.push_back({english, NormalLanguageCode(code), text, time, installation});
    }
    return units;
}

} // namespace lingua::editor::memory
