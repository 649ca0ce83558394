#pragma once
// Memory for a parse tree that is read once and then dropped whole. TinyXML
// allocates every node and every text on its own and frees them one by one;
// for LinguaDesk's start, which reads each tree once, that allocating and
// freeing cost about a third of the parse. While an arena serves, every
// operator new on its thread takes memory from the thread's blocks, delete
// of such memory does nothing, and the blocks go (or wait for the next tree)
// when the arena ends. Builds with a sanitizer serve nothing from arenas, so
// that the sanitizer still sees every node.

namespace lingua {

class TreeArena {
public:
    // Opens this thread's arena. While one is open on the thread, a second
    // one serves nothing.
    TreeArena();
    // Everything allocated while it served is gone: whatever holds such
    // memory (the tree) must be destroyed before, on this thread.
    ~TreeArena();
    TreeArena(const TreeArena&) = delete;
    TreeArena& operator=(const TreeArena&) = delete;

    // Whether memory allocated while it serves comes from it.
    bool Serves() const { return m_owner; }

    // While alive, operator new on this thread takes memory from `arena`
    // (with null, nothing changes). Only the parse itself should run here:
    // anything allocated inside that outlives the arena would dangle.
    class Serving {
    public:
        explicit Serving(TreeArena* arena);
        ~Serving();
        Serving(const Serving&) = delete;
        Serving& operator=(const Serving&) = delete;

    private:
        bool m_changed = false;
        bool m_wasServing = false;
    };

private:
    bool m_owner = false;
};

// While alive, the arenas of this thread keep their blocks from one tree to
// the next, so that a run of files faults its pages in once; the blocks go
// back to the heap when the last one on the thread ends.
class KeepTreeBlocks {
public:
    KeepTreeBlocks();
    ~KeepTreeBlocks();
    KeepTreeBlocks(const KeepTreeBlocks&) = delete;
    KeepTreeBlocks& operator=(const KeepTreeBlocks&) = delete;
};

} // namespace lingua
