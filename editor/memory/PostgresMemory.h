#pragma once
// A memory a team shares on a PostgreSQL server: English texts with a
// pg_trgm index, every value sent apart from the statement. The connection
// string comes from the user's settings; the password belongs in the
// user's ~/.pgpass, which libpq reads itself.

#include <string>

#include "editor/memory/ITranslationMemory.h"

struct pg_conn;

namespace lingua::editor::memory {

class PostgresMemory : public ITranslationMemory {
public:
    // Connects and creates the tables on first use; IsOpen() false leaves
    // the reason in LastError() and every call fails.
    explicit PostgresMemory(const std::string& connection);
    ~PostgresMemory() override;
    PostgresMemory(const PostgresMemory&) = delete;
    PostgresMemory& operator=(const PostgresMemory&) = delete;

    bool IsOpen() const { return m_connection != nullptr; }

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
    bool Command(const char* sql);
    bool Query(const char* sql, const std::vector<std::string>& parameters, std::vector<MemoryUnit>& units);

    pg_conn* m_connection = nullptr;
    std::string m_error;
};

} // namespace lingua::editor::memory
