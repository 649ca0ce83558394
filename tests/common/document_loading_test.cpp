/*
 * Checks that LoadDocumentsInOrder hands each path's document to the callback exactly once, in
 * path order, whatever the thread count, with a null document for files that fail to read or
 * parse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "tests/support/ScratchFolder.h"

using lingua::CXmlDoc;

namespace {

// Files of very different sizes, so that parallel parsing finishes them out
// of order, some of them unreadable.
class LoadingFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 24; ++i) {
            const std::string path = m_folder.Path() + "f" + std::to_string(i) + ".xml";
            std::ofstream out(path, std::ios::binary);
            // Indices 3, 10 and 17 get broken markup.
            if (i % 7 == 3) {
                out << "<Broken><A></Broken>"; // does not parse
            } else {
                out << "<File" << i << ">";
                // Indices 0, 5, 15 and 20 get 20000 strings each and the other readable files
                // three; 10 is broken instead.
                for (int k = 0; k < (i % 5 == 0 ? 20000 : 3); ++k)
                    out << "<S><EN>text " << k << "</EN></S>";
                out << "</File" << i << ">";
            }
            paths.push_back(path);
        }
        // Index 24 names a file that is never written, so there are 25 paths in all.
        paths.push_back(m_folder.Path() + "missing.xml");
    }

    std::vector<std::string> paths;

private:
    ScratchFolder m_folder;
};

TEST_F(LoadingFolder, HandsEveryDocumentOverInPathOrderWithNullForFilesThatDoNotLoad)
{
    // 64 threads is more than there are paths.
    for (unsigned threads : {1u, 2u, 4u, 64u}) {
        std::vector<std::size_t> order;
        std::vector<std::string> roots;
        lingua::LoadDocumentsInOrder(
            paths,
            [&](std::size_t index, std::unique_ptr<CXmlDoc> document) {
                order.push_back(index);
                // "-" stands for a null document or one without a root element.
                roots.push_back(document && document->RootElement() ? document->RootElement()->ValueStr() : "-");
            },
            threads);
        ASSERT_EQ(order.size(), paths.size()) << threads << " threads";
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(order[i], i);
            // Must match SetUp: only the 24 written files can load, less the broken ones.
            const bool loads = i < 24 && i % 7 != 3;
            EXPECT_EQ(roots[i], loads ? "File" + std::to_string(i) : "-") << i << ", " << threads << " threads";
        }
    }
}

TEST(DocumentLoading, NoPathsTakeNothing)
{
    int calls = 0;
    lingua::LoadDocumentsInOrder(
        {}, [&](std::size_t, std::unique_ptr<CXmlDoc>) { ++calls; }, 4);
    EXPECT_EQ(calls, 0);
}

} // namespace
