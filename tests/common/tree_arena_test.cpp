// A tree parsed in an arena reads as one parsed on the heap; what is made
// beside it while the arena is open, or in an arena that serves nothing,
// outlives the arena.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/CXmlDoc.h"
#include "common/TreeArena.h"

using lingua::CXmlDoc;
using lingua::KeepTreeBlocks;
using lingua::TreeArena;

namespace {

// Many strings and one text larger than an arena's first block.
std::string LargeFile()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n";
    for (int i = 0; i < 20000; ++i)
        text += "  <IDS_" + std::to_string(i) + "><EN>Open &amp; close " + std::to_string(i) +
                "</EN><DE>Öffnen</DE></IDS_" + std::to_string(i) + ">\n";
    text += "  <Long><EN>" + std::string(3 << 20, 'x') + "</EN></Long>\n</Strings>\n";
    return text;
}

TEST(TreeArena, ATreeInAnArenaReadsAsOneOnTheHeap)
{
    const std::string files[] = {
        "<R><S><EN>a &amp; b</EN><JPN>開く</JPN></S><!-- c --><T a='1'/></R>",
        LargeFile(),
        "<R><S><EN>cut off</EN>",
        "<R a='1' a='2'/>",
        "",
    };
    for (const std::string& file : files) {
        CXmlDoc onHeap;
        const bool parsed = onHeap.ParseFileBytes(file);
        TreeArena arena;
        CXmlDoc inArena;
        EXPECT_EQ(inArena.ParseFileBytes(file, &arena), parsed) << file.substr(0, 40);
        EXPECT_EQ(inArena.ParseError(), onHeap.ParseError()) << file.substr(0, 40);
        EXPECT_EQ(inArena.ToString(), onHeap.ToString()) << file.substr(0, 40);
    }
}

// The memory of a tree goes with its arena; what was made on the heap while
// the arena was open stays, and so does a tree of an arena that serves nothing.
TEST(TreeArena, WhatTheArenaDidNotServeOutlivesIt)
{
    const std::string file = "<R><S><EN>Open the file</EN></S></R>";
    CXmlDoc reference;
    ASSERT_TRUE(reference.ParseFileBytes(file));
    std::string madeBeside;
    auto inner = std::make_unique<CXmlDoc>();
    {
        TreeArena outer;
        CXmlDoc document;
        ASSERT_TRUE(document.ParseFileBytes(file, &outer));
        madeBeside = document.ToString() + std::string(100, '+');
        auto second = std::make_unique<TreeArena>();
        EXPECT_FALSE(second->Serves());
        ASSERT_TRUE(inner->ParseFileBytes(file, second.get()));
        second.reset();
    }
    EXPECT_EQ(madeBeside, reference.ToString() + std::string(100, '+'));
    EXPECT_EQ(inner->ToString(), reference.ToString());
    inner.reset();
}

TEST(TreeArena, KeptBlocksServeTheNextTree)
{
    if (!TreeArena().Serves())
        GTEST_SKIP() << "arenas serve nothing in a sanitizer build";
    const KeepTreeBlocks keep;
    void* first = nullptr;
    void* second = nullptr;
    {
        TreeArena arena;
        const TreeArena::Serving serving(&arena);
        first = ::operator new(64);
    }
    {
        TreeArena arena;
        const TreeArena::Serving serving(&arena);
        second = ::operator new(64);
    }
    EXPECT_EQ(first, second);
}

} // namespace
