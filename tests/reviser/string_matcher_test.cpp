#include "reviser/RevisionApplier.h"

#include "ApplierFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace lingua::reviser;

// Files and entries where the order of changes decides the result.
const std::pair<const char*, const char*> kFiles[] = {
    // first child of the root is a comment; strings without EN; an empty EN; EN with a comment inside
    {"a.xml",
     "<R><!-- c --><S1><EN>Open</EN><EN>Second</EN></S1><S2><JPN>no key</JPN></S2>"
     "<S3><EN/></S3><S4><EN><!-- x -->Open</EN></S4><S5><EN>Open</EN><JPN a=\"1\">old</JPN></S5></R>"},
    {"b.xml", "<R><S1><EN>Second</EN></S1><S2><EN>Open</EN><EN>Open</EN></S2><S3><EN>Close</EN></S3></R>"},
    {"c.xml", "<R><S1><EN>Nothing</EN></S1></R>"},
};

const std::vector<std::string> kEntries = {
    "<EN>Open</EN><JPN>A</JPN>",
    "<!-- the root's first child --><JPN>no key</JPN>",
    "<EN>Open</EN><EN2>Open</EN2><TC>B</TC>",    // re-keyed to the same text
    "<EN>Open</EN><JPN>C</JPN><EN2>Close</EN2>", // S1 of a.xml becomes "Second" (its old second EN)
    "<EN>Second</EN><KOR>D</KOR>",
    "<EN/><JPN>empty key</JPN>",
    "<EN>Close</EN><EN2>Closed</EN2><JPN/>",
    "<EN>Closed</EN><JPN>E</JPN>",
};

struct Outcome {
    std::vector<std::string> files;
    std::vector<std::uint32_t> progress;
    std::vector<std::uint32_t> changedStrings; // per rewritten file
    std::vector<bool> entryMatched;
};

Outcome ApplyWith(MatchMethod method)
{
    ScratchFolder folder;
    for (const auto& [name, text] : kFiles)
        folder.Write(name, text);
    RecordingObserver observer;
    ApplierState state;
    state.SetObserver(&observer);
    const ApplyOutcome outcome = ApplyRevisions(RevisionDocument(kEntries), state, folder.Path(), u"", method);
    Outcome run;
    for (const ChangedFile& file : outcome.changedFiles)
        run.changedStrings.push_back(file.changedStrings);
    run.entryMatched = outcome.entryMatched;
    for (const auto& file : kFiles)
        run.files.push_back(folder.Read(file.first));
    run.progress = observer.progress;
    return run;
}

std::string Compact(std::string text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            continue;
        if (text[i] == ' ' && (out.empty() || out.back() == '>' || out.back() == ' '))
            continue;
        out += text[i];
    }
    return out;
}

TEST(StringMatcher, IndexedMatchingGivesTheResultOfTheStatedLoop)
{
    const Outcome reference = ApplyWith(MatchMethod::StepByStep);
    const Outcome indexed = ApplyWith(MatchMethod::Indexed);
    EXPECT_EQ(indexed.files, reference.files);
    EXPECT_EQ(indexed.progress, reference.progress);
    EXPECT_EQ(indexed.changedStrings, reference.changedStrings);
    EXPECT_EQ(indexed.entryMatched, reference.entryMatched);
    // a.xml: every string with a key; b.xml: all three; c.xml is not rewritten.
    EXPECT_EQ(reference.changedStrings, (std::vector<std::uint32_t>{4, 3}));
    EXPECT_EQ(reference.entryMatched, (std::vector<bool>{true, false, true, true, true, true, true, true}));

    // The walk's own results, spelled out. An EN2 change removes the first EN,
    // so a string with two EN elements is keyed by its old second one after it.
    EXPECT_EQ(Compact(reference.files[0]),
              "<R><!-- c --><S1><EN>Second</EN><JPN>A</JPN><EN>Open</EN><TC>B</TC><KOR>D</KOR></S1>"
              "<S2><JPN>no key</JPN></S2><S3><EN /><JPN>empty key</JPN></S3><S4><EN><!-- x -->Open </EN>"
              "<JPN>empty key</JPN></S4><S5><TC>B</TC><EN>Closed</EN><JPN>E</JPN></S5></R>");
    EXPECT_EQ(Compact(reference.files[1]),
              "<R><S1><EN>Second</EN><KOR>D</KOR></S1><S2><EN>Open</EN><TC>B</TC><JPN>C</JPN><EN>Close</EN></S2>"
              "<S3><EN>Closed</EN><JPN>E</JPN></S3></R>");
    EXPECT_EQ(reference.files[2], "<R><S1><EN>Nothing</EN></S1></R>"); // never written
}

} // namespace
