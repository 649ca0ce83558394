#pragma once
// How the allocator takes memory from the system while LinguaDesk parses
// every language file on several threads, one tree after another.

namespace lingua::platform {

// glibc grows the heap of each thread but the first one page at a time,
// with an mprotect call for every page: a hundred thousand calls for a
// large installation. From here on heaps grow in steps of tens of
// megabytes; that costs address space, not memory, since pages count only
// once they are touched. Freed memory stays with the process, so the tree
// of the next file reuses the pages of the last one instead of faulting
// fresh ones in. Affects the whole process.
void GrowHeapsInLargeSteps();

// Gives what the heaps keep free back to the system, once the trees are gone.
void ReleaseFreeHeapMemory();

} // namespace lingua::platform
