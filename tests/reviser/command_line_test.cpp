/*
 * Tests how the program reads its arguments: the silence switch, the name it uses in messages, and
 * the console command with its folders. Each test walks a table of argv arrays and passes argc and
 * argv as main would get them. It then prints the words of any case that fails.
 */
#include "reviser/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lingua::reviser;

// '-silence' counts wherever it sits inside one word, including the program path and longer words
// such as '--silenced'. A different letter case does not count, and neither does the text split
// across two words.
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

// Only the last extension is dropped, and a dot in a folder name is ignored. A name that starts
// with its only dot is kept whole.
TEST(CommandLine, ApplicationNameIsTheFileNameWithoutExtension)
{
    EXPECT_EQ(ApplicationName("/opt/q/LinguaPatch"), "LinguaPatch");
    EXPECT_EQ(ApplicationName("/home/u/LPatch.run"), "LPatch");
    EXPECT_EQ(ApplicationName("/home/u.v/patch.tar.bin"), "patch.tar");
    EXPECT_EQ(ApplicationName("/home/u/.hidden"), ".hidden");
}

// Only exact words are options; any other word yields Help with a problem. '--help' wins over
// '--show' without a problem, but '--dry-run' with '--show' is a problem. Folders after
// '--dry-run' are still collected when a bad word comes before or after them. A word holding
// '-silence' still sets silent even though it is no option.
TEST(CommandLine, OptionWordsAreExactAndSilenceStaysASwitch)
{
    struct Case {
        std::vector<const char*> argv;
        ConsoleCommand command;
        bool silent;
        std::vector<std::string> folders;
        bool problem;
    };
    const Case cases[] = {
        {{"/p/LPatch"}, ConsoleCommand::None, false, {}, false},
        {{"/p/LPatch", "-silence"}, ConsoleCommand::None, true, {}, false},
        {{"/p-silence/LPatch"}, ConsoleCommand::None, true, {}, false},
        {{"/p/LPatch", "--show"}, ConsoleCommand::Show, false, {}, false},
        {{"/p/LPatch", "-silence", "--show"}, ConsoleCommand::Show, true, {}, false},
        {{"/p/LPatch", "--help"}, ConsoleCommand::Help, false, {}, false},
        {{"/p/LPatch", "--show", "--help"}, ConsoleCommand::Help, false, {}, false},
        {{"/p/LPatch", "--dry-run"}, ConsoleCommand::DryRun, false, {}, false},
        {{"/p/LPatch", "--dry-run", "/b", "-silence", "/c-silence/"},
         ConsoleCommand::DryRun,
         true,
         {"/b", "/c-silence/"},
         false},
        {{"/p/LPatch", "--dry-run", "--show"}, ConsoleCommand::Help, false, {}, true},
        // Every other word stops the run before anything is scanned.
        {{"/p/LPatch", "anything"}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", "--shows"}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", "--SHOW"}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", "--dryrun"}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", "--dry-run=yes"}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", "--silenced"}, ConsoleCommand::Help, true, {}, true},
        {{"/p/LPatch", "-h"}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", ""}, ConsoleCommand::Help, false, {}, true},
        {{"/p/LPatch", "/a", "--dry-run", "/b"}, ConsoleCommand::Help, false, {"/b"}, true},
        {{"/p/LPatch", "--dry-run", "/b", "--verbose"}, ConsoleCommand::Help, false, {"/b"}, true},
        {{"/p/LPatch", "--help", "--version"}, ConsoleCommand::Help, false, {}, true},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        std::string described;
        for (const char* word : c.argv)
            described += std::string(word) + " ";
        EXPECT_EQ(line.command, c.command) << described;
        EXPECT_EQ(line.silent, c.silent) << described;
        EXPECT_EQ(line.folders, c.folders) << described;
        // problem is a text, and the table only asks whether there is one.
        EXPECT_EQ(!line.problem.empty(), c.problem) << described;
    }
}
