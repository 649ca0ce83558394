#pragma once
// A memory a team shares on a PostgreSQL server: English texts with a
// pg_trgm index, every value sent apart from the statement. The connection
// string comes from the user's settings; the password belongs in the
// user's ~/.pgpass, which libpq reads itself.
//
// No call waits for the server without a limit: connecting has a connect
// timeout, every statement the server's statement timeout, and this side
// waits for an answer only a little longer (a stopped server never cancels
// anything itself). A statement that does not answer in time closes the
// connection: the memory fails from then on, as when the server is gone.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "editor/memory/ITranslationMemory.h"

struct pg_conn;
struct pg_result;

namespace lingua::editor::memory {

class PostgresMemory : public ITranslationMemory {
public:
    // Connects and creates the tables on first use; IsOpen() false leaves
    // the reason in LastError() and every call fails.
    explicit PostgresMemory(const std::string& connection,
                            std::chrono::milliseconds statementTimeout = kDefaultStatementTimeout);
    ~PostgresMemory() override;
    PostgresMemory(const PostgresMemory&) = delete;
    PostgresMemory& operator=(const PostgresMemory&) = delete;

    static constexpr std::chrono::milliseconds kDefaultStatementTimeout{5000};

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
    // The result of one statement (or the last of several, the first failed
    // one if any); null, with the connection closed, when the server did not
    // answer in time or the statement could not be sent.
    struct ResultRelease {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultRelease>;
    Result Execute(const char* sql, const std::vector<const char*>& values);
    bool WaitForAnswer(std::chrono::steady_clock::time_point deadline);
    bool Command(const char* sql);
    bool Query(const char* sql, const std::vector<std::string>& parameters, std::vector<MemoryUnit>& units);

    pg_conn* m_connection = nullptr;
    std::chrono::milliseconds m_timeout;
    std::string m_error;
};

} // namespace lingua::editor::memory
