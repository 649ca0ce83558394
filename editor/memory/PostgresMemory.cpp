#include "editor/memory/PostgresMemory.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "editor/memory/FoldedText.h"
#include "editor/memory/MemoryQueries.h"

namespace lingua::editor::memory {

namespace {

// One lock number for everyone who creates the tables at once.
const char* const kSchema = R"sql(
SELECT pg_advisory_xact_lock(7242301);
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE TABLE IF NOT EXISTS lingua_source(
    id bigserial PRIMARY KEY,
    english text NOT NULL,
    chars integer NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS lingua_source_english ON lingua_source (md5(english));
CREATE INDEX IF NOT EXISTS lingua_source_trigrams ON lingua_source USING gin (english gin_trgm_ops);
CREATE INDEX IF NOT EXISTS lingua_source_chars ON lingua_source (chars);
CREATE TABLE IF NOT EXISTS lingua_unit(
    source bigint NOT NULL REFERENCES lingua_source(id),
    language text NOT NULL,
    text text NOT NULL,
    time bigint NOT NULL,
    installation text NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS lingua_unit_key ON lingua_unit (source, language, md5(text));
)sql";

const char* const kUnitColumns = "s.english, u.language, u.text, u.time, u.installation";

// The server's own words, which never hold the password.
std::string ServerMessage(const pg_conn* connection)
{
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::string LikePattern(const std::string& phrase)
{
    std::string pattern = "%";
    for (char c : phrase) {
        if (c == '%' || c == '_' || c == '\\')
            pattern.push_back('\\');
        pattern.push_back(c);
    }
    return pattern + "%";
}

} // namespace

PostgresMemory::PostgresMemory(const std::string& connection)
{
    // the settings' own connect_timeout wins over this one: an unreachable
    // server must not hold LinguaDesk for minutes; texts are always UTF-8
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {"5", "LinguaDesk", connection.c_str(), "UTF8", nullptr};
    m_connection = PQconnectdbParams(keywords, values, 1);
    if (!m_connection || PQstatus(m_connection) != CONNECTION_OK) {
        m_error = "cannot reach the shared translation memory: " +
                  (m_connection ? ServerMessage(m_connection) : std::string("out of memory"));
        PQfinish(m_connection);
        m_connection = nullptr;
        return;
    }
    // the server's notices ("already exists, skipping") are no news to anyone
    PQsetNoticeProcessor(
        m_connection, [](void*, const char*) {}, nullptr);
    if (!Command("BEGIN") || !Command(kSchema) || !Command("COMMIT")) {
        const std::string reason = m_error;
        PQfinish(m_connection);
        m_connection = nullptr;
        m_error = reason;
    }
}

PostgresMemory::~PostgresMemory()
{
    PQfinish(m_connection);
}

bool PostgresMemory::Fail(const std::string& what)
{
    m_error = what;
    if (m_connection)
        m_error += ": " + ServerMessage(m_connection);
    return false;
}

bool PostgresMemory::Command(const char* sql)
{
    Result result(PQexec(m_connection, sql), &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        return Fail("the shared translation memory failed");
    return true;
}

bool PostgresMemory::Query(const char* sql, const std::vector<std::string>& parameters, std::vector<MemoryUnit>& units)
{
    if (!m_connection)
        return false;
    std::vector<const char*> values;
    for (const std::string& parameter : parameters)
        values.push_back(parameter.c_str());
    Result result(
        PQexecParams(m_connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
        &PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return Fail("the shared translation memory failed");
    for (int row = 0; row < PQntuples(result.get()); ++row)
        units.push_back({PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1),
                         PQgetvalue(result.get(), row, 2), std::stoll(PQgetvalue(result.get(), row, 3)),
                         PQgetvalue(result.get(), row, 4)});
    return true;
}

bool PostgresMemory::Store(const std::vector<MemoryUnit>& units)
{
    if (!m_connection)
        return false;
    std::string invalid;
    if (!ValidUnits(units, invalid)) {
        m_error = invalid;
        return false;
    }
    if (!Command("BEGIN"))
        return false;
    for (const MemoryUnit& unit : units) {
        const std::string characters = std::to_string(CharacterCount(unit.english));
        const std::string time = std::to_string(unit.time);
        const std::string language = NormalLanguageCode(unit.language);
        const char* source[] = {unit.english.c_str(), characters.c_str()};
        Result added(PQexecParams(m_connection,
                                  "INSERT INTO lingua_source(english, chars) VALUES ($1, $2::integer) "
                                  "ON CONFLICT ((md5(english))) DO NOTHING",
                                  2, nullptr, source, nullptr, nullptr, 0),
                     &PQclear);
        bool stored = added && PQresultStatus(added.get()) == PGRES_COMMAND_OK;
        const char* translation[] = {unit.english.c_str(), language.c_str(), unit.text.c_str(), time.c_str(),
                                     unit.installation.c_str()};
        Result kept(stored ? PQexecParams(m_connection,
                                          "INSERT INTO lingua_unit(source, language, text, time, installation) "
                                          "SELECT id, $2, $3, $4::bigint, $5 FROM lingua_source "
                                          "WHERE md5(english) = md5($1) AND english = $1 "
                                          "ON CONFLICT (source, language, md5(text)) DO UPDATE SET "
                                          "time = EXCLUDED.time, installation = EXCLUDED.installation "
                                          "WHERE EXCLUDED.time >= lingua_unit.time",
                                          5, nullptr, translation, nullptr, nullptr, 0)
                           : nullptr,
                    &PQclear);
        stored = stored && kept && PQresultStatus(kept.get()) == PGRES_COMMAND_OK;
        if (!stored) {
            Fail("cannot store in the shared translation memory");
            const std::string reason = m_error;
            Command("ROLLBACK");
            m_error = reason;
            return false;
        }
    }
    return Command("COMMIT");
}

bool PostgresMemory::Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units)
{
    return Query((std::string("SELECT ") + kUnitColumns +
                  " FROM lingua_source s JOIN lingua_unit u ON u.source = s.id"
                  " WHERE md5(s.english) = md5($1) AND s.english = $1 AND u.language = $2 ORDER BY u.time DESC")
                     .c_str(),
                 {english, NormalLanguageCode(language)}, units);
}

bool PostgresMemory::Candidates(const std::string& english, const std::string& language, std::size_t limit,
                                std::vector<MemoryUnit>& units)
{
    if (!Exact(english, language, units))
        return false;
    const std::string code = NormalLanguageCode(language);
    const auto characters = static_cast<std::int64_t>(CharacterCount(english));
    const std::string count = std::to_string(limit);
    std::vector<MemoryUnit> found;
    if (characters < kShortTextCharacters &&
        !Query((std::string("SELECT ") + kUnitColumns +
                " FROM lingua_source s JOIN lingua_unit u ON u.source = s.id"
                " WHERE s.chars BETWEEN $3::integer AND $4::integer AND u.language = $2 AND s.english <> $1"
                " AND (strpos(lower(s.english), lower($1)) > 0 OR strpos(lower($1), lower(s.english)) > 0)"
                " LIMIT $5::integer")
                   .c_str(),
               {english, code, std::to_string(std::max<std::int64_t>(1, characters - kShortLengthSpread)),
                std::to_string(characters + kShortLengthSpread), count},
               found))
        return false;
    // the % operator and its index find texts that share enough trigrams
    if (!Query((std::string("SELECT ") + kUnitColumns +
                " FROM (SELECT id, english FROM lingua_source WHERE english % $1"
                " ORDER BY english <-> $1 LIMIT $3::integer) s"
                " JOIN lingua_unit u ON u.source = s.id WHERE u.language = $2 AND s.english <> $1")
                   .c_str(),
               {english, code, count}, found))
        return false;
    std::set<std::pair<std::string, std::string>> seen;
    for (MemoryUnit& unit : found)
        if (seen.emplace(unit.english, unit.text).second)
            units.push_back(std::move(unit));
    return true;
}

bool PostgresMemory::Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                                std::vector<MemoryUnit>& units)
{
    if (phrase.empty())
        return m_connection != nullptr;
    return Query((std::string("SELECT ") + kUnitColumns +
                  " FROM lingua_source s JOIN lingua_unit u ON u.source = s.id"
                  " WHERE s.english ILIKE $1 AND u.language = $2 LIMIT $3::integer")
                     .c_str(),
                 {LikePattern(phrase), NormalLanguageCode(language), std::to_string(limit)}, units);
}

bool PostgresMemory::ForEach(const std::function<void(const MemoryUnit&)>& visit)
{
    // a cursor keeps a large memory out of this process's memory
    if (!m_connection || !Command("BEGIN"))
        return false;
    const std::string declare = std::string("DECLARE lingua_export NO SCROLL CURSOR FOR SELECT ") + kUnitColumns +
                                " FROM lingua_source s JOIN lingua_unit u ON u.source = s.id"
                                " ORDER BY s.english COLLATE \"C\", u.language COLLATE \"C\", u.text COLLATE \"C\"";
    bool ok = Command(declare.c_str());
    while (ok) {
        std::vector<MemoryUnit> batch;
        ok = Query("FETCH 10000 FROM lingua_export", {}, batch);
        for (const MemoryUnit& unit : batch)
            visit(unit);
        if (batch.empty())
            break;
    }
    if (!ok) {
        const std::string reason = m_error;
        Command("ROLLBACK");
        m_error = reason;
        return false;
    }
    return Command("COMMIT");
}

bool PostgresMemory::Count(std::int64_t& units)
{
    if (!m_connection)
        return false;
    Result result(PQexec(m_connection, "SELECT count(*) FROM lingua_unit"), &PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return Fail("the shared translation memory failed");
    units = std::stoll(PQgetvalue(result.get(), 0, 0));
    return true;
}

} // namespace lingua::editor::memory
