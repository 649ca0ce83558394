/*
 * Checks that a reviser package written from the embedded patch image begins byte for byte with
 * the patch program in the build's bin folder, followed by the document. The trailer's
 * document-offset field must equal the program's length. The size check counts the program, the
 * document, four more bytes this test does not inspect, and the trailer.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/ReviserPackageFormat.h"
#include "editor/output/ReviserPackageWriter.h"
#include "editor/output/embedded/EmbeddedPatchImage.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::output;
using namespace lingua::editor::output::embedded;

namespace {

// A package written from the embedded image starts with LinguaPatch of this
// build, byte for byte, and its trailer places the document right after it.
TEST(EmbeddedPatchImage, PackageStartsWithTheLinguaPatchProgramOfThisBuild)
{
    const std::string program = ReadBytes(LINGUA_BIN_DIR "/LinguaPatch");
    ASSERT_GT(program.size(), 1000u);
    ScratchFolder folder;
    const std::string package = folder.Root() + "/LPatch";
    const std::string document = "<?xml version=\"1.0\" ?>\n<MODIFY />\n";
    const std::string_view image(reinterpret_cast<const char*>(EmbeddedPatchImage()), EmbeddedPatchImageSize());

    ASSERT_TRUE(WriteReviserPackage(package, image, document, folder.Root()));

    const std::string bytes = ReadBytes(package);
    ASSERT_EQ(bytes.size(), program.size() + document.size() + 4 + lingua::package::kTrailerSize);
    EXPECT_TRUE(bytes.compare(0, program.size(), program) == 0) << "the image differs from build/bin/LinguaPatch";
    const auto* trailer =
        reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - lingua::package::kTrailerSize);
    EXPECT_EQ(lingua::package::GetLittleEndian(trailer + lingua::package::kDocumentOffsetField, 8), program.size());
}

} // namespace
