// The shared memory when it answers, the own file when it does not, and
// what an edit that goes out becomes.

#include <gtest/gtest.h>

#include "editor/memory/MemoryChoice.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

// A shared memory that answers until it is told to fail.
class FailingStore : public ITranslationMemory {
public:
    // Setting this makes every method report failure from then on.
    bool failing = false;
    // Holds what was stored while the server still answered, so the test can see where each unit
    // went.
    std::vector<MemoryUnit> kept;

    bool Store(const std::vector<MemoryUnit>& units) override
    {
        if (failing)
            return false;
        kept.insert(kept.end(), units.begin(), units.end());
        return true;
    }
    bool Candidates(const std::string&, const std::string&, std::size_t, std::vector<MemoryUnit>&) override
    {
        return !failing;
    }
    bool Exact(const std::string&, const std::string&, std::vector<MemoryUnit>&) override { return !failing; }
    bool Containing(const std::string&, const std::string&, std::size_t, std::vector<MemoryUnit>&) override
    {
        return !failing;
    }
    bool ForEach(const std::function<void(const MemoryUnit&)>&) override { return !failing; }
    bool Count(std::int64_t& units) override
    {
        units = static_cast<std::int64_t>(kept.size());
        return !failing;
    }
    const std::string& LastError() const override { return m_error; }

private:
    // This fixed text is what the fallback notice must repeat, as checked further down.
    std::string m_error = "server closed the connection unexpectedly";
};

TEST(MemoryChoiceTest, AnUnreachableServerLeavesTheOwnFileWithAClearNotice)
{
    ScratchFolder scratch;
    // Port 1 on a folder where no server runs cannot be reached. The memory file's "own" folder
    // does not exist beforehand, yet the Store below still succeeds.
    auto memory = OpenMemory("host=" + scratch.Root() + " port=1 dbname=team", scratch.Path() + "own/memory.sqlite");
    EXPECT_FALSE(memory->UsesShared());
    const std::string notice = memory->TakeNotice();
    EXPECT_NE(notice.find("cannot reach the shared translation memory"), std::string::npos) << notice;
    EXPECT_NE(notice.find("on this computer is used instead"), std::string::npos) << notice;
    // The notice is handed out once, then cleared.
    EXPECT_TRUE(memory->TakeNotice().empty()); // told once
    ASSERT_TRUE(memory->Store({{"Yes", "DE", "Ja", 1, ""}})) << memory->LastError();
    std::vector<MemoryUnit> units;
    ASSERT_TRUE(memory->Exact("Yes", "DE", units));
    EXPECT_EQ(units.size(), 1u);
}

TEST(MemoryChoiceTest, APasswordInTheSettingsIsNeverSentAndNeverShown)
{
    ScratchFolder scratch;
    // Both the key=value form and the URI user:password form count as a password; an empty string
    // does not.
    EXPECT_TRUE(ConnectionHasPassword("host=db user=ann password=hunter2"));
    EXPECT_TRUE(ConnectionHasPassword("postgresql://ann:hunter2@db/team"));
    EXPECT_FALSE(ConnectionHasPassword("host=db user=ann dbname=team"));
    EXPECT_FALSE(ConnectionHasPassword(""));
    // A connection string that holds a password is not used. The notice points to ~/.pgpass and
    // leaves the password out.
    auto memory = OpenMemory("host=db user=ann password=hunter2", scratch.Path() + "memory.sqlite");
    EXPECT_FALSE(memory->UsesShared());
    const std::string notice = memory->TakeNotice();
    EXPECT_NE(notice.find("~/.pgpass"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("hunter2"), std::string::npos);
}

TEST(MemoryChoiceTest, ASharedMemoryThatFailsHandsOverAndTheEditIsKeptInTheOwnFile)
{
    ScratchFolder scratch;
    auto shared = std::make_unique<FailingStore>();
    FailingStore& server = *shared;
    MemoryWithFallback memory(std::move(shared), scratch.Path() + "memory.sqlite");
    ASSERT_TRUE(memory.Store({{"One", "DE", "Eins", 1, ""}}));
    EXPECT_EQ(server.kept.size(), 1u);
    server.failing = true;
    // The failing Store still succeeds, because the unit goes to the own file. The notice carries
    // the server's LastError.
    ASSERT_TRUE(memory.Store({{"Two", "DE", "Zwei", 2, ""}})) << memory.LastError();
    EXPECT_FALSE(memory.UsesShared());
    EXPECT_NE(memory.TakeNotice().find("server closed the connection"), std::string::npos);
    std::int64_t count = 0;
    ASSERT_TRUE(memory.Count(count));
    // "One" stays only in the server's kept list and is not copied to the own file.
    EXPECT_EQ(count, 1); // "Two", in the own file
}

TEST(MemoryChoiceTest, EditsBecomeUnitsOfTheirLanguage)
{
    const std::map<std::string, std::map<std::string, std::string>> record = {
        {"DE", {{"Open", "Öffnen"}, {"Close", "Schließen"}}},
        {"FR", {{"Open", "Ouvrir"}}},
        {"BAD CODE", {{"Open", "x"}}},
    };
    // Units come out ordered by language, then by English, as the maps iterate. Each unit carries
    // the given number and path. The "BAD CODE" language gives no unit.
    EXPECT_EQ(UnitsOfEdits(record, 77, "/opt/app"), (std::vector<MemoryUnit>{
                                                        {"Close", "DE", "Schließen", 77, "/opt/app"},
                                                        {"Open", "DE", "Öffnen", 77, "/opt/app"},
                                                        {"Open", "FR", "Ouvrir", 77, "/opt/app"},
                                                    }));
}

} // namespace
