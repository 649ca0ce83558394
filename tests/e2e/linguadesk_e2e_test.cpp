// LinguaDesk run as a program.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildRun.h"
#include "tests/support/ScratchFolder.h"

namespace {

// With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM cleared, LinguaDesk must fail with a nonzero
// code and print exactly one line naming the missing display.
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
    // The first newline must be the last byte of stdout and stderr joined, so the message is a
    // single line ending in a newline; empty output would also pass here, which the find above
    // rules out.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

// Asked for usage, or given a word it does not know, LinguaDesk answers on
// the terminal at once, display or not, and opens nothing.
TEST(LinguaDeskProgram, HelpAndUnknownWordsAnswerWithoutAWindow)
{
    struct Case {
        const char* word;
        int exitCode;
        const char* stream;
    };
    // The usage requests exit 0 and print on stdout; --version and -x are words it does not know,
    // so they exit 2 with the usage on stderr.
    const Case cases[] = {{"--help", 0, "out"}, {"-h", 0, "out"}, {"--version", 2, "err"}, {"-x", 2, "err"}};
    ScratchFolder scratch;
    for (const Case& c : cases) {
        const ChildResult run = RunChild(std::string(LINGUA_BIN_DIR) + "/LinguaDesk", {c.word},
                                         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, scratch.Root());
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.word;
        // Both branches are lvalue strings, so the reference binds to run.out or run.err itself.
        const std::string& text = std::string(c.stream) == "out" ? run.out : run.err;
        EXPECT_NE(text.find("Usage: LinguaDesk [FOLDER]"), std::string::npos) << c.word << ": " << run.out << run.err;
    }
}

} // namespace
