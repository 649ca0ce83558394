#include "platform/HeapGrowth.h"

#include <malloc.h>

namespace lingua::platform {

namespace {

// Just under the 64 MB heap of a thread, so that a new heap is made
// writable in one step instead of a page at a time.
constexpr int kHeapStepBytes = 60 << 20;

} // namespace

void GrowHeapsInLargeSteps()
{
    mallopt(M_TOP_PAD, kHeapStepBytes);
}

} // namespace lingua::platform
