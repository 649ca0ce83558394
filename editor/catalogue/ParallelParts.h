#pragma once
// Work over a long list split into consecutive parts, one thread each; the
// first part runs on the calling thread.

#include <cstddef>
#include <functional>

namespace lingua::editor::catalogue {

// Runs `run(part, begin, end)` for `count` items in parts of at least
// `shortestPart` items, on at most `threads` threads (0: one per core), and
// returns when every part is done. The number of parts is
// PartCount(count, shortestPart, threads).
void RunInParts(size_t count, size_t shortestPart, unsigned threads,
                const std::function<void(size_t part, size_t begin, size_t end)>& run);

size_t PartCount(size_t count, size_t shortestPart, unsigned threads);

} // namespace lingua::editor::catalogue
