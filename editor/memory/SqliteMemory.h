#pragma once
// The translator's own memory in one SQLite file: English texts indexed by
// an FTS5 trigram index to find candidates quickly, short texts (fewer
// characters than a trigram) found through their length.

#include <memory>
#include <string>

#include "editor/memory/ITranslationMemory.h"

struct sqlite3;

namespace lingua::editor::memory {

class SqliteMemory : public ITranslationMemory {
public:
    // Opens or creates the memory at `path`, creating its folder; Open()
    // false leaves the reason in LastError() and every call fails.
    explicit SqliteMemory(const std::string& path);
    ~SqliteMemory() override;
    SqliteMemory(const SqliteMemory&) = delete;
    SqliteMemory& operator=(const SqliteMemory&) = delete;

    bool IsOpen() const { return m_db != nullptr; }

    bool Store(const std::vector<MemoryUnit>& units) override;
    bool Candidates(const std::string& english, const std::string& language, std::size_t limit,
                    std::vector<MemoryUnit>& units) override;
    bool Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units) override;
    bool Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                    std::vector<MemoryUnit>& units) override;
    bool ForEach(const std::function<void(const MemoryUnit&)>& visit) override;
    bool Count(std::int64_t& units) override;
    const std::string& LastError() const override { return m_error; }

private:
    bool Fail(const std::string& what);
    bool Execute(const char* sql);
    bool CreateSchema();
    // The rarest trigrams of `english` that the memory knows.
    std::vector<std::string> RareTrigrams(const std::string& english);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_error;
};

} // namespace lingua::editor::memory
