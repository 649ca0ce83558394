#pragma once
// Ways to make the test server stall for the shared memory: a connection of
// the test's own (to hold the schema's lock) and a server process stopped
// with SIGSTOP, continued whatever the test's end.

#include <libpq-fe.h>
#include <signal.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace server_stall {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

inline Connection Connect(const std::string& place)
{
    return Connection(PQconnectdb(place.c_str()), &PQfinish);
}

// The first value of the first row; empty when the query fails.
inline std::string Value(PGconn* connection, const std::string& sql)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, sql.c_str()), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0)
        return {};
    return PQgetvalue(result.get(), 0, 0);
}

// The lock LinguaDesk takes while it creates its tables, held by another
// connection until the result goes.
inline std::shared_ptr<Connection> HoldSchemaLock(const std::string& place)
{
    auto holder = std::make_shared<Connection>(Connect(place));
    if (PQstatus(holder->get()) != CONNECTION_OK ||
        Value(holder->get(), "SELECT 'held' FROM (SELECT pg_advisory_lock(7242301)) AS taken") != "held")
        return nullptr;
    return holder;
}

class Stopped {
public:
    explicit Stopped(pid_t process) : m_process(process) { m_stopped = process > 0 && kill(process, SIGSTOP) == 0; }
    ~Stopped()
    {
        if (m_stopped)
            kill(m_process, SIGCONT);
    }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;
    bool Holds() const { return m_stopped; }

private:
    pid_t m_process;
    bool m_stopped = false;
};

// Stops the server process that serves LinguaDesk's connection to `place`;
// null when there is none.
inline std::shared_ptr<Stopped> StopLinguaDeskServerProcess(const std::string& place)
{
    const Connection look = Connect(place);
    const std::string process = Value(look.get(),
                                      "SELECT pid FROM pg_stat_activity WHERE application_name = 'LinguaDesk' AND "
                                      "datname = current_database()");
    if (process.empty())
        return nullptr;
    auto stopped = std::make_shared<Stopped>(static_cast<pid_t>(std::atoi(process.c_str())));
    return stopped->Holds() ? stopped : nullptr;
}

} // namespace server_stall
