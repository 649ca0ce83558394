/*
 * Checks that the program image built into the editor is byte for byte the LinguaPatch binary of
 * the same build. It reads that file whole and compares the size first, then the contents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "editor/output/embedded/EmbeddedPatchImage.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EmbeddedPatchImage, IsTheLinguaPatchProgramOfThisBuild)
{
    const std::string program = ReadBytes(LINGUA_BIN_DIR "/LinguaPatch");
    // An empty read means the file was not found, and the comparisons below would then prove
    // nothing.
    ASSERT_FALSE(program.empty());
    ASSERT_EQ(lingua::EmbeddedPatchImageSize(), program.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lingua::EmbeddedPatchImage()), lingua::EmbeddedPatchImageSize()),
              program);
}

} // namespace
