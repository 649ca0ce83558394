// LinguaDesk run as a program.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildRun.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(LinguaDeskProgram, WithoutADisplayPrintsOneLineAndFails)
{
    ScratchFolder scratch;
    const ChildResult run = RunChild(std::string(LINGUA_BIN_DIR) + "/LinguaDesk", {},
                                     {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, scratch.Root());
    ASSERT_TRUE(run.started);
    ASSERT_NE(run.exitCode, -1) << "LinguaDesk did not end normally";
    EXPECT_NE(run.exitCode, 0);
    const std::string output = run.out + run.err;
    EXPECT_NE(output.find("LinguaDesk: no display"), std::string::npos) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

} // namespace
