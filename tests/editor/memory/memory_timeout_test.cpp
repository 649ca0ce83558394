// A shared memory that does not answer: another user holding the schema's
// lock while LinguaDesk first opens it, and a server process that stopped
// in the middle of the run. Each call comes back within the limit, says why,
// and the memory on this computer takes over.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "editor/memory/MemoryChoice.h"
#include "tests/editor/memory/PostgresCluster.h"
#include "tests/editor/memory/ServerStall.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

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
             auto holder = server_stall::HoldSchemaLock(place);
             EXPECT_NE(holder, nullptr);
             return holder;
         },
         true, "statement timeout"},
        {"the server process is stopped",
         [](const std::string& place) -> std::shared_ptr<void> {
             auto stopped = server_stall::StopLinguaDeskServerProcess(place);
             EXPECT_NE(stopped, nullptr);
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
