// Revisions of one folder take turns: a lock waits for a lock on the same
// folder, however it is named, and never for one on a folder above, below or
// beside it; runs that reach each other's folders never wait for good.

#include "platform/FolderLock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lingua::platform::FolderLock;
using namespace std::chrono_literals;

// flock locks belong to an open file, so two locks of one process shut each
// other out as two processes' locks would.
TEST(FolderLock, OnlyTheSameFolderTakesTurns)
{
    struct Case {
        const char* held;
        const char* wanted;
        bool waits;
    };
    const Case cases[] = {
        {"q", "q", true},
        {"q", "q/sub", false},
        {"q/sub", "q", false},
        {"q", "q/sub/deeper", false},
        {"q/a", "q/b", false},
        {"q/sub", "link-to-sub", true},
        {"link-to-q", "q/sub/..", true},
        {"q", "link-to-sub", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " held, " + c.wanted + " wanted");
        ScratchFolder folder;
        for (const char* sub : {"q/sub/deeper", "q/a", "q/b", "q/subway"})
            fs::create_directories(folder.Path() + sub);
        fs::create_directory_symlink(folder.Path() + "q/sub", folder.Path() + "link-to-sub");
        fs::create_directory_symlink(folder.Path() + "q", folder.Path() + "link-to-q");

        auto held = std::make_unique<FolderLock>(folder.Path() + c.held);
        ASSERT_TRUE(held->Held());
        std::atomic<bool> taken{false};
        std::thread other([&] {
            const FolderLock wanted(folder.Path() + c.wanted);
            taken = wanted.Held();
        });
        if (c.waits) {
            std::this_thread::sleep_for(200ms);
            EXPECT_FALSE(taken); // cannot be true while the first lock is held
            held.reset();
        }
        other.join();
        EXPECT_TRUE(taken);
    }
}

// Runs on nested folders in every order at once all end.
TEST(FolderLock, NestedRunsAtOnceAllFinish)
{
    ScratchFolder folder;
    const std::vector<std::string> folders = {"q", "q/sub", "q/sub/deeper", "q/a", "q/sub/deeper", "q"};
    for (const std::string& sub : folders)
        fs::create_directories(folder.Path() + sub);
    std::vector<std::future<int>> runs;
    for (int worker = 0; worker < 6; ++worker)
        runs.push_back(std::async(std::launch::async, [&, worker] {
            int held = 0;
            for (int round = 0; round < 50; ++round) {
                const FolderLock lock(folder.Path() + folders[(worker + round) % folders.size()]);
                held += lock.Held() ? 1 : 0;
            }
            return held;
        }));
    for (std::future<int>& run : runs) {
        ASSERT_EQ(run.wait_for(60s), std::future_status::ready) << "runs wait for each other for good";
        EXPECT_EQ(run.get(), 50);
    }
}

// A holder that never lets go (another package stuck, or any user who can
// open the folder) makes the folder busy after the wait, said once.
TEST(FolderLock, AWaitHasAnEndAndIsSaidOnce)
{
    ScratchFolder folder;
    fs::create_directories(folder.Path() + "q/sub");
    {
        const FolderLock other(folder.Path() + "q");
        int said = 0;
        const auto start = std::chrono::steady_clock::now();
        const FolderLock wanted(folder.Path() + "q", 300ms, [&] { ++said; });
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
        EXPECT_TRUE(wanted.Busy());
        EXPECT_FALSE(wanted.Held());
        EXPECT_EQ(said, 1);
    }
    // Free, it is taken at once without a word.
    int said = 0;
    const FolderLock free(folder.Path() + "q", 0ms, [&] { ++said; });
    EXPECT_TRUE(free.Held());
    EXPECT_EQ(said, 0);
    EXPECT_EQ(lingua::platform::FolderLockWait("5"), 5s);
    EXPECT_EQ(lingua::platform::FolderLockWait("x"), lingua::platform::kFolderLockWait);
    EXPECT_EQ(lingua::platform::FolderLockWait(nullptr), lingua::platform::kFolderLockWait);
}

TEST(FolderLock, AMissingFolderIsNotLocked)
{
    ScratchFolder folder;
    EXPECT_FALSE(FolderLock(folder.Path() + "missing").Held());
}

} // namespace
