/*
 * Checks IsSilent and ApplicationName. IsSilent looks for -silence inside any single argument,
 * including the program path, case-sensitively and never across two arguments. ApplicationName
 * takes the file name and drops only its last extension, keeping a name that starts with a dot
 * whole.
 */
#include "reviser/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lingua::reviser;

TEST(CommandLine, SilenceAnywhereCaseSensitive)
{
    struct Case {
        std::vector<const char*> argv;
        bool silent;
    };
    const Case cases[] = {
        {{"/opt/LinguaPatch"}, false},
        {{"/opt/LinguaPatch", "-silence"}, true},
        {{"/opt/LinguaPatch", "a", "--silenced"}, true},
        {{"/tmp/x-silence/LinguaPatch"}, true},
        {{"/opt/LinguaPatch", "-SILENCE"}, false},
        {{"/opt/LinguaPatch", "-silenc", "e"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSilent(static_cast<int>(c.argv.size()), c.argv.data()), c.silent) << c.argv.back();
}

TEST(CommandLine, ApplicationNameIsTheFileNameWithoutExtension)
{
    EXPECT_EQ(ApplicationName("/opt/q/LinguaPatch"), "LinguaPatch");
    EXPECT_EQ(ApplicationName("/home/u/LPatch.run"), "LPatch");
    EXPECT_EQ(ApplicationName("/home/u.v/patch.tar.bin"), "patch.tar");
    EXPECT_EQ(ApplicationName("/home/u/.hidden"), ".hidden");
}
