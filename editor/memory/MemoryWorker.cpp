/*
 * Runs every memory operation on one background thread that owns the MemoryWithFallback, which
 * `m_open` creates for the first task. Submit queues a job together with an optional reply, which
 * goes to `m_post` once the job has run. Call and the blocking operations wait on a promise for
 * their job and pass back its result or exception. Notices from failed opens, failed jobs and the
 * fallback gather under the mutex until TakeNotice. On destruction, queued Drop tasks are skipped
 * and the rest still run.
 */
#include "editor/memory/MemoryWorker.h"

#include <exception>
#include <future>

namespace lingua::editor::memory {

MemoryWorker::MemoryWorker(Open open, Post post) : m_open(std::move(open)), m_post(std::move(post))
{
    m_thread = std::thread([this] { Serve(); });
}

MemoryWorker::~MemoryWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set under the mutex so that Serve's wait predicate cannot miss it.
        m_stopping = true;
    }
    m_wake.notify_all();
    // The join waits until every queued Run task has finished.
    m_thread.join();
}

void MemoryWorker::Submit(Job job, Reply reply, Keep keep)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back({std::move(job), std::move(reply), keep});
        ++m_unfinished;
    }
    m_wake.notify_one();
}

void MemoryWorker::Call(const Job& job)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    Submit(
        [&job, &done](MemoryWithFallback& memory) {
            try {
                job(memory);
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        },
        {}, Keep::Run);
    finished.get(); // what the job threw, the caller gets
}

void MemoryWorker::Serve()
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            // The queue is only empty here when stopping, so the thread exits only once it has
            // drained.
            if (m_tasks.empty())
                break;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
            if (m_stopping && task.keep == Keep::Drop) {
                --m_unfinished;
                continue;
            }
        }
        RunTask(task);
    }
    // The memory is closed on the same thread that used it.
    m_memory.reset();
}

void MemoryWorker::RunTask(Task& task)
{
    std::string notice;
    if (!m_memory) {
        try {
            // `m_open` may return null or throw; either case ends in the empty fallback below.
            m_memory = m_open();
        } catch (const std::exception& error) {
            notice = std::string("the translation memory could not be opened: ") + error.what();
        }
        if (!m_memory) // every call fails and says so, no caller waits forever
            m_memory = std::make_unique<MemoryWithFallback>(nullptr, std::string());
    }
    try {
        task.job(*m_memory);
    } catch (const std::exception& error) {
        // a waiting caller gets its exception; nobody else waits for this one
        notice = std::string("the translation memory failed: ") + error.what();
    }
    // Taking the fallback's notice after every task reports a handover as soon as it happens.
    const std::string shared = m_memory->TakeNotice();
    if (!notice.empty() || !shared.empty()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& told : {notice, shared})
            if (!told.empty())
                m_notice += (m_notice.empty() ? "" : "\n") + told;
    }
    if (task.reply)
        m_post(std::move(task.reply));
    --m_unfinished;
}

std::string MemoryWorker::TakeNotice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string notice;
    notice.swap(m_notice);
    return notice;
}

bool MemoryWorker::UsesShared()
{
    bool shared = false;
    Call([&shared](MemoryWithFallback& memory) { shared = memory.UsesShared(); });
    return shared;
}

bool MemoryWorker::Wait(const std::function<bool(ITranslationMemory&)>& call)
{
    bool done = false;
    std::string error;
    Call([&](MemoryWithFallback& memory) {
        done = call(memory);
        if (!done)
            error = memory.LastError();
    });
    // On success, `m_error` keeps the reason for the last failure.
    if (!done)
        m_error = error;
    return done;
}

bool MemoryWorker::Store(const std::vector<MemoryUnit>& units)
{
    return Wait([&](ITranslationMemory& memory) { return memory.Store(units); });
}

bool MemoryWorker::Candidates(const std::string& english, const std::string& language, std::size_t limit,
                              std::vector<MemoryUnit>& units)
{
    return Wait([&](ITranslationMemory& memory) { return memory.Candidates(english, language, limit, units); });
}

bool MemoryWorker::Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units)
{
    return Wait([&](ITranslationMemory& memory) { return memory.Exact(english, language, units); });
}

bool MemoryWorker::Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                              std::vector<MemoryUnit>& units)
{
    return Wait([&](ITranslationMemory& memory) { return memory.Containing(phrase, language, limit, units); });
}

bool MemoryWorker::ForEach(const std::function<void(const MemoryUnit&)>& visit)
{
    // `visit` runs on the worker while the caller waits: one of them at a time
    return Wait([&](ITranslationMemory& memory) { return memory.ForEach(visit); });
}

bool MemoryWorker::Count(std::int64_t& units)
{
    return Wait([&](ITranslationMemory& memory) { return memory.Count(units); });
}

} // namespace lingua::editor::memory
