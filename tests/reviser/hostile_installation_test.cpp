// Odd files and trees a real installation can hold: the applier revises what
// it can and never crashes, hangs or damages a file.

#include "reviser/RevisionApplier.h"

#include "ApplierFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lingua::reviser;

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kOpenDe = RevisionDocument({"<EN>Open</EN><DE>Offnen</DE>"});

ApplyOutcome Apply(const std::string& document, const std::string& folder)
{
    ApplierState state;
    return ApplyRevisions(document, state, folder, u"");
}

TEST(HostileFilesInAFolder, MarkupInTextsIsRevisedAndDeepFilesAreLeftAlone)
{
    ScratchFolder folder;
    const std::string markup = "<R><S><EN>Open</EN><FR>Ouvrir <b><i><u>le</u></i></b> fichier</FR></S></R>";
    const std::string deep = "<R><S><EN>Open</EN></S>" + Repeat("<a>", 100000) + "</R>";
    folder.Write("markup.xml", markup);
    folder.Write("deep.xml", deep);
    const ApplyOutcome outcome = Apply(kOpenDe, folder.Path());
    ASSERT_EQ(outcome.writtenFiles, std::vector<std::string>{folder.Path() + "markup.xml"});
    const std::string revised = folder.Read("markup.xml");
    EXPECT_NE(revised.find("<u>le</u>"), std::string::npos) << revised;
    EXPECT_NE(revised.find("</b>fichier"), std::string::npos) << revised;
    EXPECT_NE(revised.find("<DE>Offnen</DE>"), std::string::npos) << revised;
    EXPECT_EQ(folder.Read("deep.xml"), deep);
}

TEST(HostileRevisionDocuments, AreRefusedWithoutTouchingTheFolder)
{
    const std::string cases[] = {
        "<MODIFY>" + Repeat("<a>", 100000) + "</MODIFY>",
        "<MODIFY><IDS_0><EN>Open</EN><DE>" + Repeat("<b>", 2000) + "</DE></IDS_0></MODIFY>",
    };
    for (const std::string& document : cases) {
        ScratchFolder folder;
        folder.Write("strings.xml", "<R><S><EN>Open</EN></S></R>");
        const ApplyOutcome outcome = Apply(document, folder.Path());
        EXPECT_FALSE(outcome.parsed);
        EXPECT_TRUE(outcome.writtenFiles.empty());
        EXPECT_EQ(folder.Read("strings.xml"), "<R><S><EN>Open</EN></S></R>");
    }
}

} // namespace
