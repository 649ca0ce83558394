/*
 * Splits a count of items into consecutive parts and runs each part on its own thread, with the
 * first part on the caller.
 */
#include "editor/catalogue/ParallelParts.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace lingua::editor::catalogue {

size_t PartCount(size_t count, size_t shortestPart, unsigned threads)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    // A shortestPart of 0 counts as 1. Count 1000, shortestPart 300 and 8 threads give min(8, 3) =
    // 3 parts; count 0 still gives 1 part.
    return std::max<size_t>(1, std::min<size_t>(threads, count / std::max<size_t>(1, shortestPart)));
}

void RunInParts(size_t count, size_t shortestPart, unsigned threads,
                const std::function<void(size_t part, size_t begin, size_t end)>& run)
{
    const size_t parts = PartCount(count, shortestPart, threads);
    // With 1000 items in 3 parts the bounds are 0–333, 333–666 and 666–1000.
    const auto runPart = [&](size_t part) { run(part, count * part / parts, count * (part + 1) / parts); };
    std::vector<std::thread> helpers;
    for (size_t part = 1; part < parts; ++part)
        helpers.emplace_back(runPart, part);
    runPart(0);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace lingua::editor::catalogue
