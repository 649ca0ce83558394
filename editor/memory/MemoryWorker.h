#pragma once
// The run's memory on a thread of its own: the worker opens it (a shared
// memory's connection and its tables), owns it and runs every query, so a
// server that stalls holds the worker, never the window. What a query found
// goes back through `post`, which hands a reply to the window's thread.
//
// It is a memory itself too: those calls wait for the worker, for commands
// that need their answer before they go on (pre-translation, TMX, the
// concordance).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "editor/memory/ITranslationMemory.h"
#include "editor/memory/MemoryChoice.h"

namespace lingua::editor::memory {

class MemoryWorker : public ITranslationMemory {
public:
    using Open = std::function<std::unique_ptr<MemoryWithFallback>()>;
    using Reply = std::function<void()>;
    // Called on the worker's thread; must hand `reply` to the window's.
    using Post = std::function<void(Reply reply)>;
    using Job = std::function<void(MemoryWithFallback& memory)>;

    // `open` runs on the worker, before its first job.
    MemoryWorker(Open open, Post post);
    // Runs every job still waiting that must not be lost (stores); drops the
    // others (look-ups nobody waits for).
    ~MemoryWorker() override;
    MemoryWorker(const MemoryWorker&) = delete;
    MemoryWorker& operator=(const MemoryWorker&) = delete;

    // What becomes of a job still waiting when the worker is told to end.
    enum class Keep {
        Drop,
        Run
    };
    // Runs `job` on the worker after those before it, then posts `reply`.
    void Submit(Job job, Reply reply, Keep keep = Keep::Drop);
    // Runs `job` on the worker and waits for it.
    void Call(const Job& job);

    // Whether a job is waiting or running.
    bool Busy() const { return m_unfinished.load() > 0; }
    // Why the shared memory is not (or no longer) used, gathered from every
    // job; taken once.
    std::string TakeNotice();
    bool UsesShared();

    bool Store(const std::vector<MemoryUnit>& units) override;
    bool Candidates(const std::string& english, const std::string& language, std::size_t limit,
                    std::vector<MemoryUnit>& units) override;
    bool Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units) override;
    bool Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                    std::vector<MemoryUnit>& units) override;
    bool ForEach(const std::function<void(const MemoryUnit&)>& visit) override;
    bool Count(std::int64_t& units) override;
    // The reason of the last failed waiting call.
    const std::string& LastError() const override { return m_error; }

private:
    struct Task {
        Job job;
        Reply reply;
        Keep keep;
    };
    void Serve();
    void RunTask(Task& task);
    bool Wait(const std::function<bool(ITranslationMemory&)>& call);

    Open m_open;
    Post m_post;
    std::unique_ptr<MemoryWithFallback> m_memory; // the worker's alone
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_stopping = false;
    std::string m_notice;
    std::atomic<std::size_t> m_unfinished{0};
    std::string m_error; // the caller's side
    std::thread m_thread;
};

} // namespace lingua::editor::memory
