#pragma once
// How the allocator takes memory from the system while LinguaDesk parses
// every language file on several threads and keeps all the trees.

namespace lingua::platform {

// glibc grows the heap of each thread but the first one page at a time,
// with an mprotect call for every page: a hundred thousand calls for a
// large installation. From here on heaps grow in steps of tens of
// megabytes; that costs address space, not memory, since pages count only
// once they are touched. Affects the whole process.
void GrowHeapsInLargeSteps();

} // namespace lingua::platform
