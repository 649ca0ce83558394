// A shared memory that does not answer: another user holding the schema's
// lock while LinguaDesk first opens it, and a server process that stopped
// in the middle of the run. Each call comes back within the limit, says why,
// and the memory on this computer takes over.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "editor/memory/MemoryChoice.h"
#include "tests/editor/memory/PostgresCluster.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Connection Connect(const std::string& place)
{
    return Connection(PQconnectdb(place.c_str()), &PQfinish);
}

std::string Value(PGconn* connection, const std::string& sql)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, sql.c_str()), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0)
        return {};
    return PQgetvalue(result.get(), 0, 0);
}

// A stopped server process, continued whatever the test's end.
class Stopped {
public:
    explicit Stopped(pid_t process) : m_process(process) { m_stopped = process > 0 && kill(process, SIGSTOP) == 0; }
    ~Stopped()
    {
        if (m_stopped)
            kill(m_process, SIGCONT);
    }
    bool Holds() const { return m_stopped; }

private:
    pid_t m_process;
    bool m_stopped = false;
};

constexpr std::chrono::milliseconds kLimit{1000};
// Far above the limit and the wait after it: only a call that hangs fails.
constexpr std::chrono::seconds kNoHang{30};

} // namespace

TEST(MemoryTimeoutTest, AServerThatDoesNotAnswerHandsOverToTheOwnFileWithANotice)
{
    PostgresCluster& cluster = PostgresCluster::Shared();
    if (!cluster.Running())
        GTEST_SKIP() << cluster.Problem();
    struct Case {
        const char* name;
        // Makes the server stall; what it returns holds the stall.
        std::function<std::shared_ptr<void>(const std::string& place)> stall;
        bool stallsOpening;
        const char* reason;
    };
    const Case cases[] = {
        {"another user holds the schema's lock",
         [](const std::string& place) -> std::shared_ptr<void> {
             auto holder = std::make_shared<Connection>(Connect(place));
             EXPECT_EQ(PQstatus(holder->get()), CONNECTION_OK);
             Value(holder->get(), "SELECT pg_advisory_lock(7242301)::text");
             return holder;
         },
         true, "statement timeout"},
        {"the server process is stopped",
         [](const std::string& place) -> std::shared_ptr<void> {
             const Connection look = Connect(place);
             const std::string process =
                 Value(look.get(),
                       "SELECT pid FROM pg_stat_activity WHERE application_name = 'LinguaDesk' AND "
                       "datname = current_database()");
             EXPECT_FALSE(process.empty());
             auto stopped = std::make_shared<Stopped>(static_cast<pid_t>(std::atoi(process.c_str())));
             EXPECT_TRUE(stopped->Holds());
             return stopped;
         },
         false, "did not answer within"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        const std::string place = cluster.NewDatabase();
        ASSERT_FALSE(place.empty()) << c.name;
        const std::string own = scratch.Path() + "memory.sqlite";
        std::shared_ptr<void> stall;
        if (c.stallsOpening)
            stall = c.stall(place);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<MemoryWithFallback> memory = OpenMemory(place, own, kLimit);
        if (!c.stallsOpening) {
            ASSERT_TRUE(memory->UsesShared()) << c.name << ": " << memory->TakeNotice();
            stall = c.stall(place);
        }
        std::vector<MemoryUnit> units;
        EXPECT_TRUE(memory->Candidates("Yes", "DE", 10, units)) << c.name << ": " << memory->LastError();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kNoHang) << c.name;
        EXPECT_FALSE(memory->UsesShared()) << c.name;
        const std::string notice = memory->TakeNotice();
        EXPECT_NE(notice.find(c.reason), std::string::npos) << c.name << ": " << notice;
        EXPECT_NE(notice.find("on this computer is used instead"), std::string::npos) << c.name << ": " << notice;
        // The edit goes into the own file.
        ASSERT_TRUE(memory->Store({{"Yes", "DE", "Ja", 1, ""}})) << c.name << ": " << memory->LastError();
        units.clear();
        ASSERT_TRUE(memory->Exact("Yes", "DE", units)) << c.name;
        EXPECT_EQ(units.size(), 1u) << c.name;
        memory.reset();
        stall.reset();
    }
}
