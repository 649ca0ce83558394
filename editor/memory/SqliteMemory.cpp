/*
 * Keeps a translation memory in a local SQLite file: English texts once in `source`, their
 * translations in `unit`. An FTS5 trigram index on the English text is filled by a trigger, and a
 * `trigram` table counts how many texts hold each trigram. Store keeps those counts in step
 * whenever a new English text is added. Candidates reads the counts to pick the rarest trigrams of
 * a text, uses the FTS index to list the texts holding them, and ranks the texts that share the
 * most by match percent. The small Statement class wraps each prepared statement, and every
 * failure is recorded in LastError through Fail.
 */
#include "editor/memory/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "editor/memory/FoldedText.h"
#include "editor/memory/FuzzyMatch.h"
#include "editor/memory/MemoryQueries.h"
#include "platform/UserFolders.h"

namespace lingua::editor::memory {

namespace {

constexpr int kSchemaVersion = 1;
// Candidates come from the rarest trigrams of the text, never from the
// lists of "the" and " th": as many as together name no more than this many
// texts (at least one, at most eight). Of the texts they name, those that
// share the most of them are ranked by edit distance.
constexpr std::int64_t kPostingBudget = 60000;
// For a text whose rarest known trigrams are held by 5, 30000 and 40000 texts, the running sums
// are 5, 30005 and 70005. The third pushes past kPostingBudget, so only the first two are used.
// The first is always used, however common.
constexpr std::size_t kMostTrigrams = 8;
// Only this many of the texts that share the most rare trigrams are scored by MatchPercentAtLeast,
// which bounds the work for each look-up.
constexpr std::size_t kRankedTexts = 400;

// source_fts is an external-content FTS5 table over source. The trigger is the only thing that
// fills it. Each new source row is indexed under its id, which is why the FTS rowid joins to
// source.id. The trigram table is filled only by Store.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS source(
    id INTEGER PRIMARY KEY,
    english TEXT NOT NULL UNIQUE,
    chars INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS source_chars ON source(chars);
CREATE TABLE IF NOT EXISTS unit(
    source INTEGER NOT NULL REFERENCES source(id),
    language TEXT NOT NULL,
    text TEXT NOT NULL,
    time INTEGER NOT NULL,
    installation TEXT NOT NULL,
    PRIMARY KEY(source, language, text)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS unit_language ON unit(language, source);
CREATE VIRTUAL TABLE IF NOT EXISTS source_fts USING fts5(
    english, content='source', content_rowid='id', tokenize='trigram');
CREATE TABLE IF NOT EXISTS trigram(
    term TEXT PRIMARY KEY,
    texts INTEGER NOT NULL) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS source_indexed AFTER INSERT ON source BEGIN
    INSERT INTO source_fts(rowid, english) VALUES (new.id, new.english);
END;
)sql";

const char* const kUnitColumns = "s.english, u.language, u.text, u.time, u.installation";

class Statement {
public:
    // When preparing fails, the handle stays null and Ready() is false. Callers check Ready()
    // before any Bind or Step.
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    // sqlite3_finalize on a null handle does nothing, so an unprepared statement is also torn down
    // without error.
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ready() const { return m_statement != nullptr; }
    // sqlite3_bind_text takes an int length, so text longer than INT_MAX is refused rather than
    // truncated. SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as
    // NormalLanguageCode's result may be bound.
    bool Bind(int index, std::string_view text)
    {
        if (text.size() > INT_MAX)
            return false;
        return sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    bool Bind(int index, std::int64_t value) { return sqlite3_bind_int64(m_statement, index, value) == SQLITE_OK; }
    int Step() { return sqlite3_step(m_statement); }
    // Clearing the bindings along with the reset means no value from the previous unit carries
    // over to the next step.
    void Reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    // The column is read as a blob with its byte count, so the text keeps its exact length. A NULL
    // column yields an empty string.
    std::string Text(int column)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                     : std::string();
    }
    std::int64_t Integer(int column) { return sqlite3_column_int64(m_statement, column); }
    // Relies on the SELECT listing kUnitColumns first, in their order.
    MemoryUnit Unit() { return {Text(0), Text(1), Text(2), Integer(3), Text(4)}; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Wraps a term as an FTS5 string by doubling inner quotes, so `a"b` becomes `"a""b"`. Operators
// and punctuation in the term are then matched literally, not parsed as query syntax.
std::string QuotedTerm(const std::string& term)
{
    std::string quoted = "\"";
    for (char c : term) {
        quoted.push_back(c);
        if (c == '"')
            quoted.push_back('"');
    }
    return quoted + "\"";
}

// Queries bind LIMIT as a 64-bit value, but a size_t above INT_MAX is clamped first. SIZE_MAX
// therefore becomes 2147483647.
std::int64_t AsCount(std::size_t limit)
{
    return static_cast<std::int64_t>(std::min<std::size_t>(limit, INT_MAX));
}

} // namespace

SqliteMemory::SqliteMemory(const std::string& path) : m_path(path)
{
    // A missing folder is made as the user's alone; one that exists is left.
    std::error_code error;
    // A failed absolute() leaves `error` set, and then no folder is made. A bare file name without
    // '/' lives in the current folder, which already exists. Any failure from CreateUserFolder is
    // left to sqlite3_open_v2, which then reports the path.
    const std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(path), error).parent_path();
    std::string made;
    if (!error && path.find('/') != std::string::npos)
        platform::CreateUserFolder(folder.string(), {}, made);
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("cannot open the translation memory " + path);
        // sqlite3_open_v2 can return a handle even when it fails, and that handle must be closed.
        // Fail runs first so it can quote the handle's error message.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // A write lock held by another connection is waited on for up to 5000 ms before a statement
    // gives up as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // a large memory is read through mapped pages rather than a read per page
    sqlite3_exec(m_db, "PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    if (!CreateSchema()) {
        const std::string reason = m_error;
        sqlite3_close(m_db);
        m_db = nullptr;
        m_error = reason;
    }
}

SqliteMemory::~SqliteMemory()
{
    sqlite3_close(m_db);
}

bool SqliteMemory::Fail(const std::string& what)
{
    m_error = what;
    if (m_db)
        m_error += std::string(": ") + sqlite3_errmsg(m_db);
    return false;
}

bool SqliteMemory::Execute(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("the translation memory " + m_path + " failed");
    return true;
}

bool SqliteMemory::CreateSchema()
{
    // A new, empty database reads version 0 and gets the whole schema. A file that is not SQLite
    // fails here, at the first read.
    Statement version(m_db, "PRAGMA user_version");
    if (!version.Ready() || version.Step() != SQLITE_ROW)
        return Fail(m_path + " is no translation memory");
    const std::int64_t found = version.Integer(0);
    if (found > kSchemaVersion) {
        m_error = m_path + " was made by a newer LinguaDesk";
        return false;
    }
    if (found == kSchemaVersion)
        return true;
    // BEGIN IMMEDIATE takes the write lock before the schema is built. The tables and the version
    // number therefore appear together, or not at all.
    if (!Execute("BEGIN IMMEDIATE"))
        return false;
    if (!Execute(kSchema) || !Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str())) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return Execute("COMMIT");
}

bool SqliteMemory::Store(const std::vector<MemoryUnit>& units)
{
    if (!m_db)
        return false;
    std::string invalid;
    if (!ValidUnits(units, invalid)) {
        m_error = invalid;
        return false;
    }
    // The four statements are prepared once and reset for each unit, so the whole batch shares one
    // transaction and one set of prepared statements.
    Statement addSource(m_db, "INSERT INTO source(english, chars) VALUES (?1, ?2) ON CONFLICT(english) DO NOTHING");
    Statement findSource(m_db, "SELECT id FROM source WHERE english = ?1");
    Statement countTrigram(m_db,
                           "INSERT INTO trigram(term, texts) VALUES (?1, 1) "
                           "ON CONFLICT(term) DO UPDATE SET texts = texts + 1");
    Statement addUnit(m_db,
                      "INSERT INTO unit(source, language, text, time, installation) VALUES (?1, ?2, ?3, ?4, ?5) "
                      "ON CONFLICT(source, language, text) DO UPDATE SET time = excluded.time, "
                      "installation = excluded.installation WHERE excluded.time >= unit.time");
    if (!addSource.Ready() || !findSource.Ready() || !countTrigram.Ready() || !addUnit.Ready())
        return Fail("the translation memory " + m_path + " failed");
    if (!Execute("BEGIN IMMEDIATE"))
        return false;
    for (const MemoryUnit& unit : units) {
        addSource.Reset();
        findSource.Reset();
        addUnit.Reset();
        bool stored = addSource.Bind(1, unit.english) &&
                      addSource.Bind(2, static_cast<std::int64_t>(CharacterCount(unit.english))) &&
                      addSource.Step() == SQLITE_DONE;
        // sqlite3_changes is 1 only when the source row was really inserted, because DO NOTHING on
        // a known text changes nothing. Each distinct English text therefore raises each of its
        // trigrams' counts exactly once, however often it is stored.
        if (stored && sqlite3_changes(m_db) == 1) // a new English text: its trigrams are in one more text
            for (const std::string& trigram : DistinctTrigrams(unit.english)) {
                countTrigram.Reset();
                stored = stored && countTrigram.Bind(1, trigram) && countTrigram.Step() == SQLITE_DONE;
            }
        // The id is looked up afterwards because the insert above adds no row for a text that is
        // already known.
        stored = stored && findSource.Bind(1, unit.english) && findSource.Step() == SQLITE_ROW;
        // The conflict clause updates time and installation only when the incoming time is the
        // same or newer, so an older unit never overwrites a newer one.
        stored = stored && addUnit.Bind(1, findSource.Integer(0)) &&
                 addUnit.Bind(2, NormalLanguageCode(unit.language)) && addUnit.Bind(3, unit.text) &&
                 addUnit.Bind(4, unit.time) && addUnit.Bind(5, unit.installation) && addUnit.Step() == SQLITE_DONE;
        // Fail runs before ROLLBACK, so the message carries the error of the step that failed. The
        // rollback also undoes the trigram counts of every unit stored so far in this batch.
        if (!stored) {
            Fail("cannot store in the translation memory " + m_path);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return Execute("COMMIT");
}

bool SqliteMemory::Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units)
{
    if (!m_db)
        return false;
    Statement query(m_db, std::string("SELECT ") + kUnitColumns +
                              " FROM source s JOIN unit u ON u.source = s.id WHERE s.english = ?1 AND u.language = ?2"
                              " ORDER BY u.time DESC");
    if (!query.Ready() || !query.Bind(1, english) || !query.Bind(2, NormalLanguageCode(language)))
        return Fail("the translation memory " + m_path + " failed");
    int step;
    while ((step = query.Step()) == SQLITE_ROW)
        units.push_back(query.Unit());
    return step == SQLITE_DONE || Fail("the translation memory " + m_path + " failed");
}

// Trigrams that no stored text holds have no count and are skipped. Sorting the (count, trigram)
// pairs puts the rarest first, with ties ordered by the trigram's bytes.
std::vector<std::string> SqliteMemory::RareTrigrams(const std::string& english)
{
    Statement frequency(m_db, "SELECT texts FROM trigram WHERE term = ?1");
    if (!frequency.Ready())
        return {};
    std::vector<std::pair<std::int64_t, std::string>> known;
    for (std::string& trigram : DistinctTrigrams(english)) {
        frequency.Reset();
        if (frequency.Bind(1, trigram) && frequency.Step() == SQLITE_ROW)
            known.emplace_back(frequency.Integer(0), std::move(trigram));
    }
    std::sort(known.begin(), known.end());
    std::vector<std::string> rare;
    std::int64_t postings = 0;
    for (std::size_t i = 0; i < known.size() && i < kMostTrigrams; ++i) {
        postings += known[i].first;
        if (i > 0 && postings > kPostingBudget)
            break;
        rare.push_back(std::move(known[i].second));
    }
    return rare;
}

bool SqliteMemory::Candidates(const std::string& english, const std::string& language, std::size_t limit,
                              std::vector<MemoryUnit>& units)
{
    // Exact matches head the list. Every fuzzy path below leaves out the same English text: the
    // short query with `s.english <> ?1`, the trigram path with `candidate != english`.
    if (!Exact(english, language, units))
        return false;
    const std::string code = NormalLanguageCode(language);
    const auto characters = static_cast<std::int64_t>(CharacterCount(english));
    std::set<std::pair<std::string, std::string>> seen;
    // `seen` starts empty, so exact matches are not in it. Fuzzy rows are deduplicated by English
    // and translation only among themselves.
    auto collect = [&](Statement& query) {
        int step;
        while ((step = query.Step()) == SQLITE_ROW) {
            MemoryUnit unit = query.Unit();
            if (seen.emplace(unit.english, unit.text).second)
                units.push_back(std::move(unit));
        }
        return step == SQLITE_DONE || Fail("the translation memory " + m_path + " failed");
    };
    if (characters < kShortTextCharacters) {
        // too short for trigrams to find it: texts of about its length that
        // hold it or that it holds
        Statement shortOnes(m_db, std::string("SELECT ") + kUnitColumns +
                                      " FROM source s JOIN unit u ON u.source = s.id"
                                      " WHERE s.chars BETWEEN ?3 AND ?4 AND u.language = ?2 AND s.english <> ?1"
                                      " AND (instr(lower(s.english), lower(?1)) > 0"
                                      " OR instr(lower(?1), lower(s.english)) > 0) LIMIT ?5");
        if (!shortOnes.Ready() || !shortOnes.Bind(1, english) || !shortOnes.Bind(2, code) ||
            !shortOnes.Bind(3, std::max<std::int64_t>(1, characters - kShortLengthSpread)) ||
            !shortOnes.Bind(4, characters + kShortLengthSpread) || !shortOnes.Bind(5, AsCount(limit)) ||
            !collect(shortOnes))
            return Fail("the translation memory " + m_path + " failed");
    }
    // A text with fewer than three characters has no trigram, so only the short-text query above
    // applies.
    if (characters < 3)
        return true;
    const std::vector<std::string> rare = RareTrigrams(english);
    if (rare.empty())
        return true;
    // how many of the rare trigrams each text holds
    std::unordered_map<std::int64_t, int> shared;
    Statement posting(m_db, "SELECT rowid FROM source_fts WHERE source_fts MATCH ?1");
    if (!posting.Ready())
        return Fail("the translation memory " + m_path + " failed");
    for (const std::string& trigram : rare) {
        posting.Reset();
        if (!posting.Bind(1, QuotedTerm(trigram)))
            return Fail("the translation memory " + m_path + " failed");
        int step;
        while ((step = posting.Step()) == SQLITE_ROW)
            ++shared[posting.Integer(0)];
        if (step != SQLITE_DONE)
            return Fail("the translation memory " + m_path + " failed");
    }
    // Each pair is turned around to (shared count, id), so sorting ranks by the number of rare
    // trigrams shared. partial_sort orders only the first `ranked` entries: most shared first, and
    // the lower id first on a tie.
    std::vector<std::pair<int, std::int64_t>> most(shared.size());
    std::transform(shared.begin(), shared.end(), most.begin(),
                   [](const auto& s) { return std::make_pair(s.second, s.first); });
    const std::size_t ranked = std::min(kRankedTexts, most.size());
    std::partial_sort(
        most.begin(), most.begin() + static_cast<std::ptrdiff_t>(ranked), most.end(),
        [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    // the edit distance ranks them; only those like enough come out, best first
    Statement text(m_db, "SELECT english FROM source WHERE id = ?1");
    std::vector<std::pair<int, std::int64_t>> alike;
    for (std::size_t i = 0; i < ranked; ++i) {
        text.Reset();
        // An id without a source row is skipped, not treated as a failure.
        if (!text.Bind(1, most[i].second) || text.Step() != SQLITE_ROW)
            continue;
        const std::string candidate = text.Text(0);
        const int percent = MatchPercentAtLeast(english, candidate, kMinimumMatchPercent);
        if (percent >= kMinimumMatchPercent && candidate != english)
            alike.emplace_back(percent, most[i].second);
    }
    // The stable sort keeps the shared-count order among texts that match with the same
    // percentage.
    std::stable_sort(alike.begin(), alike.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Statement unitsOf(m_db, std::string("SELECT ") + kUnitColumns +
                                " FROM source s JOIN unit u ON u.source = s.id WHERE s.id = ?1 AND u.language = ?2");
    if (!unitsOf.Ready())
        return Fail("the translation memory " + m_path + " failed");
    std::size_t found = 0;
    // `found` counts every unit already in the list, exact matches included, and is checked before
    // each text. With limit 5 and 2 exact units, a first similar text with 4 translations brings
    // the list to 6, and the loop stops.
    for (const auto& [percent, id] : alike) {
        if (found >= limit)
            break;
        unitsOf.Reset();
        if (!unitsOf.Bind(1, id) || !unitsOf.Bind(2, code) || !collect(unitsOf))
            return Fail("the translation memory " + m_path + " failed");
        found = units.size();
    }
    return true;
}

bool SqliteMemory::Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                              std::vector<MemoryUnit>& units)
{
    if (!m_db)
        return false;
    if (phrase.empty())
        return true;
    // The FTS trigram index needs at least three characters. Shorter phrases fall back to a
    // case-insensitive scan with instr.
    const bool indexed = CharacterCount(phrase) >= 3;
    // a quoted trigram phrase matches every text that holds it, ignoring case
    Statement query(m_db, std::string("SELECT ") + kUnitColumns +
                              (indexed ? " FROM source_fts f JOIN source s ON s.id = f.rowid"
                                         " JOIN unit u ON u.source = s.id WHERE source_fts MATCH ?1"
                                       : " FROM source s JOIN unit u ON u.source = s.id"
                                         " WHERE instr(lower(s.english), lower(?1)) > 0") +
                              " AND u.language = ?2 LIMIT ?3");
    // The indexed query binds the phrase quoted, so FTS5 matches it as one phrase. The scan binds
    // it unquoted, because instr compares raw text.
    if (!query.Ready() || !query.Bind(1, indexed ? QuotedTerm(phrase) : phrase) ||
        !query.Bind(2, NormalLanguageCode(language)) || !query.Bind(3, AsCount(limit)))
        return Fail("the translation memory " + m_path + " failed");
    int step;
    while ((step = query.Step()) == SQLITE_ROW)
        units.push_back(query.Unit());
    return step == SQLITE_DONE || Fail("the translation memory " + m_path + " failed");
}

bool SqliteMemory::ForEach(const std::function<void(const MemoryUnit&)>& visit)
{
    if (!m_db)
        return false;
    // The sort uses SQLite's default bytewise collation. Rows stream to `visit` one at a time, not
    // collected first.
    Statement query(m_db, std::string("SELECT ") + kUnitColumns +
                              " FROM source s JOIN unit u ON u.source = s.id ORDER BY s.english, u.language, u.text");
    if (!query.Ready())
        return Fail("the translation memory " + m_path + " failed");
    int step;
    while ((step = query.Step()) == SQLITE_ROW)
        visit(query.Unit());
    return step == SQLITE_DONE || Fail("the translation memory " + m_path + " failed");
}

bool SqliteMemory::Count(std::int64_t& units)
{
    if (!m_db)
        return false;
    // count(*) always yields one row, so a missing row can only mean the statement failed.
    Statement query(m_db, "SELECT count(*) FROM unit");
    if (!query.Ready() || query.Step() != SQLITE_ROW)
        return Fail("the translation memory " + m_path + " failed");
    units = query.Integer(0);
    return true;
}

} // namespace lingua::editor::memory
