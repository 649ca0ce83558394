// The same behaviour asked of both stores: the translator's SQLite file and
// a team's PostgreSQL server (a real throw-away one).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "editor/memory/PostgresMemory.h"
#include "editor/memory/SqliteMemory.h"
#include "tests/editor/memory/PostgresCluster.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

// Selects the store each parameterized test runs against; the instantiation further down runs
// every TEST_P once per value, so both stores are held to the same expectations.
enum class Kind {
    Sqlite,
    Postgres,
};

// SetUp picks a place (a file path for SQLite, a new database on the shared cluster for
// PostgreSQL) and opens it through Open. The tests then use only the ITranslationMemory interface,
// so the same assertions check both stores.
class MemoryStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        if (GetParam() == Kind::Sqlite) {
            // The test never creates the folders on this path, so opening must create the missing
            // parent folders itself or the ASSERT after Open fails.
            m_place = m_scratch.Path() + "not/yet/there/memory.sqlite";
        } else {
            PostgresCluster& cluster = PostgresCluster::Shared();
            // GTEST_SKIP in SetUp marks the test as skipped and its body does not run, so a
            // machine without PostgreSQL still passes the SQLite half.
            if (!cluster.Running())
                GTEST_SKIP() << cluster.Problem();
            // Each test gets a new database of its own, so counts start at zero and no test sees
            // units stored by another; an empty place means the database could not be made.
            m_place = cluster.NewDatabase();
            ASSERT_FALSE(m_place.empty()) << "createdb failed";
        }
        m_memory = Open();
        ASSERT_TRUE(m_memory) << m_error;
    }

    // Copies LastError right after construction, because a store that did not open is destroyed
    // when this function returns null. It is used by SetUp and again to reopen the same place when
    // checking persistence.
    std::unique_ptr<ITranslationMemory> Open()
    {
        if (GetParam() == Kind::Sqlite) {
            auto store = std::make_unique<SqliteMemory>(m_place);
            m_error = store->LastError();
            return store->IsOpen() ? std::move(store) : nullptr;
        }
        auto store = std::make_unique<PostgresMemory>(m_place);
        m_error = store->LastError();
        return store->IsOpen() ? std::move(store) : nullptr;
    }

    // A failed ASSERT here records the failure but returns only from this helper, not from the
    // calling test.
    void Remember(const std::vector<MemoryUnit>& units)
    {
        ASSERT_TRUE(m_memory->Store(units)) << m_memory->LastError();
    }

    // Asks for at most 50 similar units and keeps only their English in the store's own order,
    // since callers check that the exact match comes first.
    std::vector<std::string> CandidateEnglish(const std::string& english, const std::string& language = "DE")
    {
        std::vector<MemoryUnit> units;
        EXPECT_TRUE(m_memory->Candidates(english, language, 50, units)) << m_memory->LastError();
        std::vector<std::string> found;
        for (const MemoryUnit& unit : units)
            found.push_back(unit.english);
        return found;
    }

    // Sorts the English because concordance order is not part of the contract, so tests can
    // compare whole vectors. The language is fixed to DE, so French units never appear.
    std::vector<std::string> ContainingEnglish(const std::string& phrase)
    {
        std::vector<MemoryUnit> units;
        EXPECT_TRUE(m_memory->Containing(phrase, "DE", 50, units)) << m_memory->LastError();
        std::vector<std::string> found;
        for (const MemoryUnit& unit : units)
            found.push_back(unit.english);
        std::sort(found.begin(), found.end());
        return found;
    }

    // Starts at -1 so that a failed Count shows up as -1 rather than as a plausible zero.
    std::int64_t Count()
    {
        std::int64_t count = -1;
        EXPECT_TRUE(m_memory->Count(count)) << m_memory->LastError();
        return count;
    }

    ScratchFolder m_scratch;
    std::string m_place;
    std::string m_error;
    std::unique_ptr<ITranslationMemory> m_memory;
};

bool Holds(const std::vector<std::string>& found, const std::string& english)
{
    return std::find(found.begin(), found.end(), english) != found.end();
}

// The unit is stored as "de" and found with "DE", and it comes back as "DE", so language codes are
// upper-cased on the way in. Asking for FR gives an empty result, not a failure.
TEST_P(MemoryStoreTest, KeepsAUnitAndFindsItByItsEnglishInAnyCaseOfTheLanguageCode)
{
    Remember({{"Open the file", "de", "Datei öffnen", 1000, "/opt/app"}});
    std::vector<MemoryUnit> units;
    ASSERT_TRUE(m_memory->Exact("Open the file", "DE", units));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0], (MemoryUnit{"Open the file", "DE", "Datei öffnen", 1000, "/opt/app"}));
    units.clear();
    ASSERT_TRUE(m_memory->Exact("Open the file", "FR", units));
    EXPECT_TRUE(units.empty());
}

// Units with the same English, language and text merge into one. Of the times 2000, 1000 and 3000,
// only the newest, 3000, replaces what is kept, and it brings its installation "/newer"; 1000
// changes nothing. "Zumachen" is a different text, so the count is 2. Exact lists the newest
// first: 3000 before 2500.
TEST_P(MemoryStoreTest, TheSameTranslationAgainOnlyTakesTheNewerTimeAndItsInstallation)
{
    Remember({{"Close", "DE", "Schließen", 2000, "/first"}});
    Remember({{"Close", "DE", "Schließen", 1000, "/older"}});
    Remember({{"Close", "DE", "Schließen", 3000, "/newer"}});
    Remember({{"Close", "DE", "Zumachen", 2500, "/other"}});
    EXPECT_EQ(Count(), 2);
    std::vector<MemoryUnit> units;
    ASSERT_TRUE(m_memory->Exact("Close", "DE", units));
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], (MemoryUnit{"Close", "DE", "Schließen", 3000, "/newer"})); // newest first
    EXPECT_EQ(units[1].text, "Zumachen");
}

// Each batch pairs a valid unit with one that has an empty translation, empty English, a language
// code with a space, or no language. Every Store must fail with a message, and the final count of
// 0 shows the valid "Yes" unit was not kept either.
TEST_P(MemoryStoreTest, ABatchWithABadUnitKeepsNothing)
{
    const std::vector<std::vector<MemoryUnit>> batches = {
        {{"Yes", "DE", "Ja", 1, ""}, {"No", "DE", "", 1, ""}},
        {{"Yes", "DE", "Ja", 1, ""}, {"", "DE", "Nein", 1, ""}},
        {{"Yes", "DE", "Ja", 1, ""}, {"No", "de DE", "Nein", 1, ""}},
        {{"Yes", "DE", "Ja", 1, ""}, {"No", "", "Nein", 1, ""}},
    };
    for (const auto& batch : batches) {
        EXPECT_FALSE(m_memory->Store(batch));
        EXPECT_FALSE(m_memory->LastError().empty());
    }
    EXPECT_EQ(Count(), 0);
}

// Near variants of the query (a plural, a longer sentence) are found, and an unrelated sentence is
// not. The French copy of the exact sentence must be left out, so that English appears only once.
// A language with no units gives an empty list.
TEST_P(MemoryStoreTest, CandidatesAreTheSimilarEnglishOfTheLanguage)
{
    Remember({
        {"Save the file before closing", "DE", "Datei vor dem Schließen speichern", 1, ""},
        {"Save the files before closing", "DE", "Dateien vor dem Schließen speichern", 1, ""},
        {"Save the file before closing the window", "DE", "Datei speichern", 1, ""},
        {"Save the file before closing", "FR", "Enregistrer le fichier", 1, ""},
        {"Print a test page", "DE", "Testseite drucken", 1, ""},
    });
    const std::vector<std::string> found = CandidateEnglish("Save the file before closing");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], "Save the file before closing"); // the exact one first
    EXPECT_TRUE(Holds(found, "Save the files before closing"));
    EXPECT_TRUE(Holds(found, "Save the file before closing the window"));
    EXPECT_FALSE(Holds(found, "Print a test page"));
    EXPECT_EQ(std::count(found.begin(), found.end(), "Save the file before closing"), 1); // FR is not DE
    EXPECT_TRUE(CandidateEnglish("Save the file before closing", "JA").empty());
}

// A two-letter text has no three-character substring, so it must be found some other way than
// trigrams. "ok" finding "OK" shows the match ignores case, and "On" must not bring in "Once upon
// a time" even though that text starts with the same letters.
TEST_P(MemoryStoreTest, ShortTextsAreFoundThoughTheyHoldNoTrigram)
{
    Remember({
        {"On", "DE", "Ein", 1, ""},
        {"ON", "DE", "EIN", 1, ""},
        {"OK", "DE", "OK", 1, ""},
        {"OK!", "DE", "OK!", 1, ""},
        {"Off", "DE", "Aus", 1, ""},
        {"Once upon a time", "DE", "Es war einmal", 1, ""},
    });
    struct Case {
        std::string query;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"On", {"On", "ON"}, {"Once upon a time"}},
        {"OK", {"OK", "OK!"}, {"On"}},
        {"OK!", {"OK!", "OK"}, {}},
        {"ok", {"OK"}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = CandidateEnglish(c.query);
        for (const std::string& english : c.expected)
            EXPECT_TRUE(Holds(found, english)) << c.query << " should find " << english;
        for (const std::string& english : c.absent)
            EXPECT_FALSE(Holds(found, english)) << c.query << " should not find " << english;
    }
}

// Quotes and SQL keywords stay plain text. A query that differs by one letter ("units") still
// finds the unit by similarity, concordance on the quoted word returns exactly it, and the count
// stays 1.
TEST_P(MemoryStoreTest, QuotesAndSqlInTheTextsAreOnlyText)
{
    const std::string english = "Say \"it's\" done'); DROP TABLE unit; --";
    Remember({{english, "DE", "Sag \"es ist\" fertig", 1, "/opt/it's"}});
    const std::vector<std::string> found = CandidateEnglish("Say \"it's\" done'); DROP TABLE units; --");
    EXPECT_TRUE(Holds(found, english));
    EXPECT_EQ(ContainingEnglish("\"it's\""), std::vector<std::string>{english});
    EXPECT_EQ(Count(), 1);
}

// Concordance is a substring match that ignores case: "file" also matches "Profile" and "1000
// files". The sorted expected list puts '1' before 'F', 'P' and 'S'. "%" and "_" are matched
// literally, so "_" finds "A_B" but not "AxB", and "0%" finds "100% done" but not "1000 files".
TEST_P(MemoryStoreTest, ConcordanceFindsAPhraseInAnyCaseAndTakesWildcardsLiterally)
{
    Remember({
        {"Save the file", "DE", "Datei speichern", 1, ""},
        {"File not found", "DE", "Datei nicht gefunden", 1, ""},
        {"Profile", "DE", "Profil", 1, ""},
        {"100% done", "DE", "100 % fertig", 1, ""},
        {"1000 files", "DE", "1000 Dateien", 1, ""},
        {"A_B", "DE", "A_B", 1, ""},
        {"AxB", "DE", "AxB", 1, ""},
        {"Open the file", "FR", "Ouvrir le fichier", 1, ""},
    });
    EXPECT_EQ(ContainingEnglish("file"),
              (std::vector<std::string>{"1000 files", "File not found", "Profile", "Save the file"}));
    EXPECT_EQ(ContainingEnglish("0%"), std::vector<std::string>{"100% done"});
    EXPECT_EQ(ContainingEnglish("_"), std::vector<std::string>{"A_B"});
    EXPECT_EQ(ContainingEnglish("a_b"), std::vector<std::string>{"A_B"});
    EXPECT_TRUE(ContainingEnglish("absent").empty());
}

// Units are stored, the store is closed and reopened, and ForEach then lists them by the bytes of
// their English, then by language. "B" (0x42) comes before "a" (0x61) and "b", "Ärger" comes last
// because its first UTF-8 byte is 0xC3, and for the same English "a", DE comes before FR.
TEST_P(MemoryStoreTest, EveryUnitInByteOrderAndStillThereWhenOpenedAgain)
{
    Remember({
        {"b", "DE", "2", 5, ""},
        {"B", "DE", "1", 5, ""},
        {"a", "FR", "x", 5, ""},
        {"a", "DE", "y", 5, ""},
        {"Ärger", "DE", "z", 5, ""},
    });
    // Releasing the first handle before opening again means the check reads what was actually
    // written to the file or database, not state held in memory.
    m_memory.reset();
    m_memory = Open();
    ASSERT_TRUE(m_memory) << m_error;
    std::vector<std::string> order;
    ASSERT_TRUE(m_memory->ForEach([&](const MemoryUnit& unit) { order.push_back(unit.english + unit.language); }));
    EXPECT_EQ(order, (std::vector<std::string>{"BDE", "aDE", "aFR", "bDE", "ÄrgerDE"}));
}

// The name generator makes each test's name end in Sqlite or Postgres, so a failure names the
// store that failed.
INSTANTIATE_TEST_SUITE_P(Stores, MemoryStoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) { return info.param == Kind::Sqlite ? "Sqlite" : "Postgres"; });

// A text file at a .sqlite path is refused. The error contains the file's path, later calls fail
// instead of acting on the file, and the file's bytes are unchanged, so opening neither overwrote
// nor converted it.
TEST(SqliteMemoryTest, AFileThatIsNoMemoryIsRefusedWithItsName)
{
    ScratchFolder scratch;
    const std::string notes = scratch.Write("notes.sqlite", "just some notes, not a database at all\n");
    SqliteMemory memory(notes);
    EXPECT_FALSE(memory.IsOpen());
    EXPECT_NE(memory.LastError().find(notes), std::string::npos) << memory.LastError();
    std::vector<MemoryUnit> units;
    EXPECT_FALSE(memory.Candidates("x", "DE", 10, units));
    EXPECT_EQ(scratch.Read("notes.sqlite"), "just some notes, not a database at all\n");
}

// Port 1 in a scratch folder has no server behind it. Opening fails with a fixed message, the
// password from the connection text must not appear in that message, and Store on the unopened
// memory fails.
TEST(PostgresMemoryTest, AnUnreachableServerGivesAClearMessage)
{
    ScratchFolder scratch;
    PostgresMemory memory("host=" + scratch.Root() + " port=1 user=nobody dbname=none password=secret-word");
    EXPECT_FALSE(memory.IsOpen());
    EXPECT_NE(memory.LastError().find("cannot reach the shared translation memory"), std::string::npos)
        << memory.LastError();
    EXPECT_EQ(memory.LastError().find("secret-word"), std::string::npos);
    EXPECT_FALSE(memory.Store({{"a", "DE", "b", 1, ""}}));
}

} // namespace
