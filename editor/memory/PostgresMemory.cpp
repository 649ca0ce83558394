/*
 * Keeps the team's shared translation memory in two PostgreSQL tables: each English text once in
 * lingua_source, with its length in characters and a trigram index, and its translations in
 * lingua_unit, keyed by source, language and text hash. Every public call goes through Command or
 * Query, which both go through Execute. Execute sends the statement without blocking and waits on
 * the socket until a deadline. A statement that misses the deadline closes the connection, and
 * later calls then fail. Storing and exporting run inside BEGIN/COMMIT. On failure they save
 * LastError before ROLLBACK, so the rollback's own outcome cannot replace the reason.
 */
#include "editor/memory/PostgresMemory.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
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

// The column order is the order in which Query builds a MemoryUnit: english, language, text, time,
// installation.
const char* const kUnitColumns = "s.english, u.language, u.text, u.time, u.installation";

// The server's own words, which never hold the password.
std::string ServerMessage(const pg_conn* connection)
{
    // libpq messages end in a newline. Trimming it lets the text sit inside a longer message, so
    // "could not connect\n" becomes "could not connect".
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

// What this side adds to the server's statement timeout before it gives up
// waiting: time for the server to cancel and say so.
constexpr std::chrono::milliseconds kAnswerGrace{2000};

// Builds an ILIKE pattern that finds the phrase anywhere in a text. It escapes %, _ and the
// backslash, which is ILIKE's default escape character, so "50%_off" becomes "%50\%\_off%" and
// matches those characters literally.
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

// The statement timeout reaches the server as a startup option, and the same value plus
// kAnswerGrace bounds how long Execute waits.
PostgresMemory::PostgresMemory(const std::string& connection, std::chrono::milliseconds statementTimeout)
    : m_timeout(statementTimeout)
{
    // the settings' own connect_timeout and options win over these: an
    // unreachable server must not hold LinguaDesk for minutes, nor a
    // statement waiting for a lock; texts are always UTF-8
    const std::string serverLimits = "-c statement_timeout=" + std::to_string(m_timeout.count());
    // With expand_dbname set to 1, the dbname value may be a whole connection string. Settings
    // that come before it (connect_timeout, application_name, options) give way to the string's
    // own, and client_encoding, which comes after it, always wins.
    const char* keywords[] = {"connect_timeout", "application_name", "options", "dbname", "client_encoding", nullptr};
    const char* values[] = {"5", "LinguaDesk", serverLimits.c_str(), connection.c_str(), "UTF8", nullptr};
    m_connection = PQconnectdbParams(keywords, values, 1);
    // A null connection means libpq could not allocate one, so there is no server message to
    // quote.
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
    // The schema runs in one transaction. Its advisory lock makes installations that start at the
    // same moment create the tables one after another.
    if (!Command("BEGIN") || !Command(kSchema) || !Command("COMMIT")) {
        // The reason is copied out before the connection is closed, so it survives the teardown
        // and IsOpen() then reports false.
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

// The server's text is appended only while a connection exists; after a timeout has closed it,
// only `what` remains.
bool PostgresMemory::Fail(const std::string& what)
{
    m_error = what;
    if (m_connection)
        m_error += ": " + ServerMessage(m_connection);
    return false;
}

void PostgresMemory::ResultRelease::operator()(pg_result* result) const
{
    PQclear(result);
}

// Returns false only when the deadline passes while libpq still waits for a result. The poll
// timeout gets one extra millisecond so that a remainder rounded down to zero does not spin. A
// failing poll or read returns true instead, so the caller's PQgetResult reports the error.
bool PostgresMemory::WaitForAnswer(std::chrono::steady_clock::time_point deadline)
{
    while (PQisBusy(m_connection)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd socket{PQsocket(m_connection), POLLIN, 0};
        if (poll(&socket, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
            return true; // the next result says what went wrong
        if (!PQconsumeInput(m_connection))
            return true;
    }
    return true;
}

// libpq expects every result of a sent command to be read until PQgetResult returns null before
// the next command, so the loop drains them all.
PostgresMemory::Result PostgresMemory::Execute(const char* sql, const std::vector<const char*>& values)
{
    if (!m_connection)
        return nullptr;
    // several statements in one go only without values
    const int sent = values.empty() ? PQsendQuery(m_connection, sql)
                                    : PQsendQueryParams(m_connection, sql, static_cast<int>(values.size()), nullptr,
                                                        values.data(), nullptr, nullptr, 0);
    if (!sent) {
        Fail("the shared translation memory failed");
        return nullptr;
    }
    // With the default 5000 ms timeout, the deadline is 7000 ms away.
    const auto deadline = std::chrono::steady_clock::now() + m_timeout + kAnswerGrace;
    Result kept;
    for (;;) {
        // An unanswered statement leaves the connection unusable for further commands, so the
        // connection is dropped instead of being reused.
        if (!WaitForAnswer(deadline)) {
            // the connection is in the middle of a statement: give it up
            PQfinish(m_connection);
            m_connection = nullptr;
            // With the default timeout, the seconds come to 7, and the message says "7 seconds".
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_timeout + kAnswerGrace);
            m_error =
                "the shared translation memory did not answer within " + std::to_string(seconds.count()) + " seconds";
            return nullptr;
        }
        Result result(PQgetResult(m_connection));
        if (!result)
            break;
        // The loop keeps the last result, unless an earlier one already failed. For results OK,
        // FAILED, OK the FAILED one is returned, so one error in a batch is not hidden by later
        // success.
        const bool keptFailed =
            kept && PQresultStatus(kept.get()) != PGRES_COMMAND_OK && PQresultStatus(kept.get()) != PGRES_TUPLES_OK;
        if (!keptFailed)
            kept = std::move(result);
    }
    if (!kept)
        Fail("the shared translation memory failed");
    return kept;
}

bool PostgresMemory::Command(const char* sql)
{
    // A null result already has LastError set by Execute, either from the send failure or from the
    // timeout.
    const Result result = Execute(sql, {});
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (!result)
        return false;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        return Fail("the shared translation memory failed");
    return true;
}

// Rows are appended to `units`, not replacing what is already there. Candidates relies on this to
// collect several queries into one list. Every value arrives as text, so the time column is parsed
// with stoll.
bool PostgresMemory::Query(const char* sql, const std::vector<std::string>& parameters, std::vector<MemoryUnit>& units)
{
    if (!m_connection)
        return false;
    std::vector<const char*> values;
    for (const std::string& parameter : parameters)
        values.push_back(parameter.c_str());
    const Result result = Execute(sql, values);
    if (!result)
        return false;
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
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
    // Units that fail validation are rejected before any transaction starts, and LastError holds
    // the validator's reason.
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
        // ON CONFLICT DO NOTHING makes a known English text a no-op, so the unit insert below
        // always finds exactly one source row.
        const Result added = Execute(
            "INSERT INTO lingua_source(english, chars) VALUES ($1, $2::integer) "
            "ON CONFLICT ((md5(english))) DO NOTHING",
            {source[0], source[1]});
        bool stored = added && PQresultStatus(added.get()) == PGRES_COMMAND_OK;
        const char* translation[] = {unit.english.c_str(), language.c_str(), unit.text.c_str(), time.c_str(),
                                     unit.installation.c_str()};
        // The source id is looked up by md5, which matches the unique index, and then by the text
        // itself, so two texts with the same hash cannot be confused. On a duplicate (source,
        // language, text), only time and installation change, and only when the incoming time is
        // the same or newer. An older store therefore never overwrites a newer one.
        const Result kept = stored ? Execute(
                                         "INSERT INTO lingua_unit(source, language, text, time, installation) "
                                         "SELECT id, $2, $3, $4::bigint, $5 FROM lingua_source "
                                         "WHERE md5(english) = md5($1) AND english = $1 "
                                         "ON CONFLICT (source, language, md5(text)) DO UPDATE SET "
                                         "time = EXCLUDED.time, installation = EXCLUDED.installation "
                                         "WHERE EXCLUDED.time >= lingua_unit.time",
                                         {translation, translation + 5})
                                   : nullptr;
        stored = stored && kept && PQresultStatus(kept.get()) == PGRES_COMMAND_OK;
        // If the connection is still open, Fail adds the server's reason. The reason is copied
        // before ROLLBACK, because Command would overwrite LastError if the rollback failed. After
        // a timeout, the connection is gone, so no rollback is sent and the timeout message
        // remains.
        if (!stored) {
            if (m_connection)
                Fail("cannot store in the shared translation memory");
            const std::string reason = m_error;
            if (m_connection)
                Command("ROLLBACK");
            m_error = reason;
            return false;
        }
    }
    return Command("COMMIT");
}

bool PostgresMemory::Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units)
{
    // The newest translations come first. Candidates puts these exact matches at the head of its
    // list.
    return Query((std::string("SELECT ") + kUnitColumns +
                  " FROM lingua_source s JOIN lingua_unit u ON u.source = s.id"
                  " WHERE md5(s.english) = md5($1) AND s.english = $1 AND u.language = $2 ORDER BY u.time DESC")
                     .c_str(),
                 {english, NormalLanguageCode(language)}, units);
}

bool PostgresMemory::Candidates(const std::string& english, const std::string& language, std::size_t limit,
                                std::vector<MemoryUnit>& units)
{
    // Exact matches come first in `units`. Both fuzzy queries exclude the same English with
    // `s.english <> $1`, so exact rows never appear twice.
    if (!Exact(english, language, units))
        return false;
    const std::string code = NormalLanguageCode(language);
    const auto characters = static_cast<std::int64_t>(CharacterCount(english));
    const std::string count = std::to_string(limit);
    std::vector<MemoryUnit> found;
    // Texts below kShortTextCharacters are too short for trigrams. Instead, same-language texts
    // whose length lies within kShortLengthSpread of it are taken if one holds the other, ignoring
    // case. The lower bound is clamped at 1.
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
    // Both fuzzy queries add to `found`. A pair of English and translation that both queries
    // return is passed on only once, in the order first seen.
    std::set<std::pair<std::string, std::string>> seen;
    for (MemoryUnit& unit : found)
        if (seen.emplace(unit.english, unit.text).second)
            units.push_back(std::move(unit));
    return true;
}

bool PostgresMemory::Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                                std::vector<MemoryUnit>& units)
{
    // An empty phrase finds nothing. It still fails when the connection is gone, so a closed
    // memory is not mistaken for an empty result.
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
    // A PostgreSQL cursor without WITH HOLD lives only inside its transaction. That is why BEGIN
    // comes first and COMMIT or ROLLBACK ends it. COLLATE "C" orders texts bytewise, so the export
    // order does not depend on the database's locale.
    const std::string declare = std::string("DECLARE lingua_export NO SCROLL CURSOR FOR SELECT ") + kUnitColumns +
                                " FROM lingua_source s JOIN lingua_unit u ON u.source = s.id"
                                " ORDER BY s.english COLLATE \"C\", u.language COLLATE \"C\", u.text COLLATE \"C\"";
    bool ok = Command(declare.c_str());
    while (ok) {
        std::vector<MemoryUnit> batch;
        // Each FETCH replaces the batch with up to 10000 rows, and an empty batch means the cursor
        // is exhausted. A failed fetch still visits whatever the batch holds, which is empty
        // because Query adds nothing when it fails.
        ok = Query("FETCH 10000 FROM lingua_export", {}, batch);
        for (const MemoryUnit& unit : batch)
            visit(unit);
        if (batch.empty())
            break;
    }
    // The fetch's reason is kept across the rollback, as in Store.
    if (!ok) {
        const std::string reason = m_error;
        if (m_connection)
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
    const Result result = Execute("SELECT count(*) FROM lingua_unit", {});
    if (!result)
        return false;
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return Fail("the shared translation memory failed");
    // count(*) always returns exactly one row, so row 0 is always present on success.
    units = std::stoll(PQgetvalue(result.get(), 0, 0));
    return true;
}

} // namespace lingua::editor::memory
