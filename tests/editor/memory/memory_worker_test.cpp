// The memory's worker: it opens the memory and runs every query on its own
// thread, replies go through the post function, waiting calls get their
// answer, and stores still waiting when it ends are kept.

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "editor/memory/MemoryWorker.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

// Replies as a window's thread would get them: kept until it runs them.
class Replies {
public:
    // The worker calls this from its own thread, so each reply is queued under the mutex instead
    // of being run there.
    MemoryWorker::Post Post()
    {
        return [this](MemoryWorker::Reply reply) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_replies.push_back(std::move(reply));
        };
    }
    // Swaps the queue out under the lock and runs the replies after releasing it, so a reply that
    // posts again does not wait on a mutex already held. Returns how many replies ran.
    std::size_t RunAll()
    {
        std::vector<MemoryWorker::Reply> replies;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            replies.swap(m_replies);
        }
        for (const MemoryWorker::Reply& reply : replies)
            reply();
        return replies.size();
    }

private:
    std::mutex m_mutex;
    std::vector<MemoryWorker::Reply> m_replies;
};

// Builds an open function for a memory with only the local file (the shared place is empty). It
// can record the thread it ran on, so tests can compare that with the thread that runs queries.
MemoryWorker::Open OwnFile(const std::string& file, std::thread::id* openedOn = nullptr)
{
    return [file, openedOn] {
        if (openedOn)
            *openedOn = std::this_thread::get_id();
        return OpenMemory("", file);
    };
}

} // namespace

// Call blocks until its empty job has run, and jobs run in order, so the look-up has finished by
// then. found is still empty because the reply waits in the queue until RunAll runs it on this
// thread.
TEST(MemoryWorkerTest, QueriesRunOnTheWorkerAndTheirRepliesComeThroughThePost)
{
    ScratchFolder scratch;
    Replies replies;
    std::thread::id openedOn;
    std::thread::id queriedOn;
    std::vector<MemoryUnit> found;
    {
        MemoryWorker worker(OwnFile(scratch.Path() + "memory.sqlite", &openedOn), replies.Post());
        ASSERT_TRUE(worker.Store({{"Open", "DE", "Öffnen", 1, ""}})) << worker.LastError();
        std::vector<MemoryUnit> units;
        worker.Submit(
            [&](MemoryWithFallback& memory) {
                queriedOn = std::this_thread::get_id();
                memory.Exact("Open", "DE", units);
            },
            [&] { found = units; });
        worker.Call([](MemoryWithFallback&) {}); // after the look-up
        EXPECT_TRUE(found.empty());              // nothing runs on the caller's thread by itself
        EXPECT_EQ(replies.RunAll(), 1u);
    }
    // Checked after the worker's scope ends: opening and querying happened on one thread, and that
    // thread was not the test's.
    EXPECT_NE(openedOn, std::this_thread::get_id());
    EXPECT_EQ(queriedOn, openedOn);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Öffnen");
}

// An empty English is refused with a message, an exception thrown inside a Call job is rethrown to
// the caller, and the worker still answers Count afterwards.
TEST(MemoryWorkerTest, AWaitingCallGetsTheAnswerAndWhatTheJobThrew)
{
    ScratchFolder scratch;
    Replies replies;
    MemoryWorker worker(OwnFile(scratch.Path() + "memory.sqlite"), replies.Post());
    std::int64_t count = -1;
    ASSERT_TRUE(worker.Count(count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(worker.Store({{"", "DE", "Leer", 1, ""}})); // no English: refused
    EXPECT_FALSE(worker.LastError().empty());
    EXPECT_THROW(worker.Call([](MemoryWithFallback&) { throw std::runtime_error("broken"); }), std::runtime_error);
    ASSERT_TRUE(worker.Count(count)); // the worker goes on
    EXPECT_FALSE(worker.UsesShared());
}

// Twenty stores are submitted with Keep::Run and no reply. Destroying the worker at the closing
// brace must still run them all, which a new memory opened on the same file confirms by counting
// 20.
TEST(MemoryWorkerTest, StoresStillWaitingWhenTheWorkerEndsAreKept)
{
    ScratchFolder scratch;
    const std::string file = scratch.Path() + "memory.sqlite";
    Replies replies;
    {
        MemoryWorker worker(OwnFile(file), replies.Post());
        for (int i = 0; i < 20; ++i)
            worker.Submit(
                [i](MemoryWithFallback& memory) {
                    ASSERT_TRUE(memory.Store({{"Text " + std::to_string(i), "DE", "Text", 1, ""}}));
                },
                {}, MemoryWorker::Keep::Run);
    }
    std::int64_t count = 0;
    ASSERT_TRUE(OpenMemory("", file)->Count(count));
    EXPECT_EQ(count, 20);
}

// The shared server cannot be reached (port 1), so the worker falls back to the local file. The
// submitted job still gets its reply, and the notice is given once and then comes back empty.
TEST(MemoryWorkerTest, ASharedMemoryThatCannotBeReachedLeavesANoticeTakenOnce)
{
    ScratchFolder scratch;
    Replies replies;
    const std::string place = "host=" + scratch.Root() + " port=1 dbname=team";
    const std::string file = scratch.Path() + "memory.sqlite";
    MemoryWorker worker([place, file] { return OpenMemory(place, file); }, replies.Post());
    bool replied = false;
    worker.Submit([](MemoryWithFallback&) {}, [&] { replied = true; });
    worker.Call([](MemoryWithFallback&) {});
    const std::string notice = worker.TakeNotice();
    EXPECT_NE(notice.find("cannot reach the shared translation memory"), std::string::npos) << notice;
    EXPECT_TRUE(worker.TakeNotice().empty());
    replies.RunAll();
    EXPECT_TRUE(replied);
}
