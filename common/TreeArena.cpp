/*
 * Replaces the global operator new and delete with versions that honour a per-thread arena. While
 * the thread's arena serves, new bumps a cursor through large blocks taken from malloc. While the
 * arena is open, delete of a pointer inside those blocks does nothing. TreeArena opens and closes
 * the arena, Serving switches serving on for a scope, and KeepTreeBlocks counts holders that keep
 * the blocks for the next tree. In sanitizer builds LINGUA_TREE_ARENA is 0, so the replacement
 * operators are not compiled and the arena just tracks state.
 */
#include "common/TreeArena.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LINGUA_TREE_ARENA 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define LINGUA_TREE_ARENA 0
#endif
#endif
#ifndef LINGUA_TREE_ARENA
#define LINGUA_TREE_ARENA 1
#endif

namespace lingua {

namespace {

// Every piece is rounded up to this alignment, so any object type fits at its start.
constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kLargestBlockBytes = std::size_t{64} << 20;
// Past these (2.7 GB of tree) the heap serves the rest of the tree.
constexpr int kMaxBlocks = 48;

struct Block {
    char* begin;
    std::size_t size;
};

// Plain data, so that nothing runs when a thread starts or ends, and a
// thread that never opens an arena pays one load per new and delete.
struct ThreadArena {
    bool open;
    bool serving;
    // The number of live KeepTreeBlocks on this thread.
    int keepers;
    int blockCount;
    int current; // the block the cursor is in; -1 before the first
    char* cursor;
    char* end;
    Block blocks[kMaxBlocks];
};

// With the initial-exec model the variable is reached at a fixed offset from the thread pointer,
// with no call and no lazy setup.
thread_local ThreadArena t_arena __attribute__((tls_model("initial-exec")));

void Rewind(ThreadArena& arena)
{
    arena.current = -1;
    arena.cursor = nullptr;
    arena.end = nullptr;
}

void FreeBlocks(ThreadArena& arena)
{
    for (int i = 0; i < arena.blockCount; ++i)
        std::free(arena.blocks[i].begin);
    arena.blockCount = 0;
    Rewind(arena);
}

[[maybe_unused]] bool Owns(const ThreadArena& arena, const void* pointer)
{
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    for (int i = arena.blockCount - 1; i >= 0; --i) {
        const auto begin = reinterpret_cast<std::uintptr_t>(arena.blocks[i].begin);
        // Unsigned subtraction tests address < begin + size without forming an end pointer that
        // could overflow.
        if (address >= begin && address - begin < arena.blocks[i].size)
            return true;
    }
    return false;
}

// Memory for `bytes` from the arena, or null when it has no more blocks.
[[maybe_unused]] void* Take(ThreadArena& arena, std::size_t bytes)
{
    // This bounds the request so that the rounding below cannot overflow.
    if (bytes > kLargestBlockBytes * kMaxBlocks)
        return nullptr;
    // With an alignment of 16, 1 becomes 16, 17 becomes 32, and 0 becomes 16 so that every piece
    // has its own address.
    bytes = bytes == 0 ? kAlignment : (bytes + kAlignment - 1) & ~(kAlignment - 1);
    if (static_cast<std::size_t>(arena.end - arena.cursor) >= bytes) {
        void* taken = arena.cursor;
        arena.cursor += bytes;
        return taken;
    }
    // A block kept from an earlier tree, else a new one twice the last.
    Block* block = nullptr;
    // Kept blocks are reused in order. One too small for this request is skipped, and the tree
    // never returns to it.
    while (!block && arena.current + 1 < arena.blockCount) {
        ++arena.current;
        if (arena.blocks[arena.current].size >= bytes)
            block = &arena.blocks[arena.current];
    }
    if (!block) {
        if (arena.blockCount == kMaxBlocks)
            return nullptr;
        const std::size_t last = arena.blockCount > 0 ? arena.blocks[arena.blockCount - 1].size : 0;
        // New blocks double from 1 MiB up to 64 MiB (1, 2, 4 … 64, then 64 again), or take the
        // request's size when it is larger.
        const std::size_t size = std::max(bytes, std::clamp(2 * last, kFirstBlockBytes, kLargestBlockBytes));
        auto* begin = static_cast<char*>(std::malloc(size));
        if (!begin)
            return nullptr;
        arena.current = arena.blockCount++;
        block = &arena.blocks[arena.current];
        *block = {begin, size};
    }
    // The request goes at the block's start. Whatever was left in the previous block is abandoned.
    arena.cursor = block->begin + bytes;
    arena.end = block->begin + block->size;
    return block->begin;
}

} // namespace

TreeArena::TreeArena()
{
    // A nested arena leaves m_owner false, so its destructor and any Serving made from it change
    // nothing.
    if (!LINGUA_TREE_ARENA || t_arena.open)
        return;
    m_owner = true;
    t_arena.open = true;
    Rewind(t_arena);
}

TreeArena::~TreeArena()
{
    if (!m_owner)
        return;
    t_arena.open = false;
    t_arena.serving = false;
    // While a keeper lives, the blocks survive, and the rewind makes the next tree start again at
    // the first block.
    if (t_arena.keepers == 0)
        FreeBlocks(t_arena);
    else
        Rewind(t_arena);
}

TreeArena::Serving::Serving(TreeArena* arena)
{
    if (!arena || !arena->m_owner)
        return;
    m_changed = true;
    // The earlier state is saved so that nested Serving scopes restore it in turn.
    m_wasServing = t_arena.serving;
    t_arena.serving = true;
}

TreeArena::Serving::~Serving()
{
    if (m_changed)
        t_arena.serving = m_wasServing;
}

KeepTreeBlocks::KeepTreeBlocks()
{
    ++t_arena.keepers;
}

KeepTreeBlocks::~KeepTreeBlocks()
{
    // Blocks are freed here only when no arena is open; an open arena's destructor frees them
    // itself.
    if (--t_arena.keepers == 0 && !t_arena.open)
        FreeBlocks(t_arena);
}

} // namespace lingua

#if LINGUA_TREE_ARENA

// The global allocation functions, with the standard behaviour outside an
// arena (the new-handler loop, then std::bad_alloc).

void* operator new(std::size_t bytes)
{
    lingua::ThreadArena& arena = lingua::t_arena;
    // When Take gives null (no block slots left, or malloc failed), the request falls through to
    // the heap.
    if (arena.serving) {
        if (void* taken = lingua::Take(arena, bytes))
            return taken;
    }
    for (;;) {
        // Asking for 1 byte instead of 0 keeps a success from coming back as null.
        if (void* allocated = std::malloc(bytes == 0 ? 1 : bytes))
            return allocated;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* pointer) noexcept
{
    const lingua::ThreadArena& arena = lingua::t_arena;
    // Arena memory is never freed piece by piece; it goes back to the heap with its block.
    if (arena.open && lingua::Owns(arena, pointer))
        return;
    std::free(pointer);
}

void* operator new[](std::size_t bytes)
{
    return ::operator new(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    // Whatever the throwing version throws, whether std::bad_alloc or something from a
    // new-handler, becomes null here.
    try {
        return ::operator new(bytes);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return ::operator new(bytes, std::nothrow);
}

void operator delete[](void* pointer) noexcept
{
    ::operator delete(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    ::operator delete(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    ::operator delete(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    ::operator delete(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    ::operator delete(pointer);
}

#endif
