#include "platform/HeapGrowth.h"

#include <malloc.h>

namespace lingua::platform {

namespace {

// Just under the 64 MB heap of a thread, so that a new heap is made
// writable in one step instead of a page at a time.
constexpr int kHeapStepBytes = 60 << 20;
// Freed memory below this stays with the heap.
constexpr int kKeptFreeBytes = 1 << 30;
// A file's bytes up to this size come from the heap, not a fresh mapping.
constexpr int kMappedFromBytes = 64 << 20;

} // namespace

void GrowHeapsInLargeSteps()
{
    mallopt(M_TOP_PAD, kHeapStepBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
}

void ReleaseFreeHeapMemory()
{
    malloc_trim(0);
}

} // namespace lingua::platform
