/*
 * Checks that ReadWholeFile fills the string with the whole file only when it fits the limit, and
 * leaves it empty when it does not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/FileReading.h"
#include "tests/support/ScratchFolder.h"

using lingua::ReadWholeFile;

namespace {

TEST(ReadWholeFile, ReadsExactlyTheFileUpToItsLimit)
{
    ScratchFolder folder;
    const std::string text(100000, 'x');
    const std::string path = folder.Write("a.xml", text + "end");
    struct Case {
        std::uint64_t limit;
        bool read;
    };
    // The file is 100003 bytes: a limit of exactly that reads it, one byte less refuses it.
    for (const Case& c : {Case{lingua::kNoFileSizeLimit, true}, Case{100003, true}, Case{100002, false}}) {
        // Prefilled so that both a success and a refusal must replace the old content.
        std::string bytes = "stale";
        EXPECT_EQ(ReadWholeFile(path, bytes, c.limit), c.read) << c.limit;
        EXPECT_EQ(bytes, c.read ? text + "end" : "") << c.limit;
    }
}

// Files of /proc report no size: everything they hold is read past the
// size fstat gave, and the limit still holds.
TEST(ReadWholeFile, AFileLongerThanItsReportedSizeIsReadWholeWithinTheLimit)
{
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile("/proc/self/status", bytes));
    EXPECT_EQ(bytes.rfind("Name:", 0), 0u);
    EXPECT_NE(bytes.find("VmRSS:"), std::string::npos);
    EXPECT_GT(bytes.size(), 200u);
    // A 100-byte limit is below what the first read returned.
    EXPECT_FALSE(ReadWholeFile("/proc/self/status", bytes, 100));
    EXPECT_TRUE(bytes.empty());
}

} // namespace
