// The filter by language file, on a catalogue whose files include
// LinguaDesk's own string table and files that only look like it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/FileFilter.h"

using lingua::LanguageFileRecords;
using namespace lingua::editor::catalogue;

namespace {

// (name below the installation folder, the id of its one string)
const std::pair<const char*, const char*> kFiles[] = {
    {"lang/app.xml", "APP"},
    {"LinguaDesk.xml", "OWN"},
    {"plugins/LinguaDesk.xml", "PLUGIN"}, // a plugin's file of that name is the plugin's
    {"linguadesk.xml", "LOWER"},          // another file on a case-sensitive file system
};

class FileFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, id] : kFiles) {
            auto file = std::make_unique<LanguageFileRecords>();
            ASSERT_TRUE(file->ReadBytes(std::string("<S><") + id + "><EN>Open</EN></" + id + "></S>"));
            catalogue.AddFile(std::move(file), name);
        }
        catalogue.LoadLanguage("DE");
    }

    std::vector<std::string> Shown(const EntryFilter& filter) const
    {
        std::vector<std::string> ids;
        for (const auto& entry : catalogue.Entries()) {
            if (!filter || filter(*entry))
                ids.emplace_back(entry->stringId);
        }
        return ids;
    }

    CTextCatalogue catalogue;
};

} // namespace

TEST_F(FileFilterTest, ShowsAllOneFileOrAllButLinguaDesksOwnStrings)
{
    using Kind = FileChoice::Kind;
    struct Case {
        FileChoice choice;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{Kind::All, 0}, {"APP", "OWN", "PLUGIN", "LOWER"}},
        {{Kind::One, 1}, {"OWN"}},
        {{Kind::One, 2}, {"PLUGIN"}},
        {{Kind::One, 9}, {}}, // a file the catalogue does not have
        {{Kind::AllButOwnStrings, 0}, {"APP", "PLUGIN", "LOWER"}},
    };
    for (const Case& c : cases) {
        const EntryFilter filter = MakeFileFilter(c.choice, catalogue);
        EXPECT_EQ(Shown(filter), c.shown) << static_cast<int>(c.choice.kind) << " " << c.choice.file;
        for (const auto& entry : catalogue.Entries())
            EXPECT_EQ(!filter || filter(*entry), FileShown(catalogue, c.choice, entry->file));
    }
    EXPECT_FALSE(MakeFileFilter({Kind::All, 0}, catalogue)); // as today: no filter at all
}

TEST_F(FileFilterTest, BothFiltersLetThroughWhatBothLetThrough)
{
    const EntryFilter notOwn = MakeFileFilter({FileChoice::Kind::AllButOwnStrings, 0}, catalogue);
    const EntryFilter notPlugin = [](const TextEntry& entry) { return entry.stringId != "PLUGIN"; };
    EXPECT_EQ(Shown(BothFilters(notOwn, notPlugin)), (std::vector<std::string>{"APP", "LOWER"}));
    EXPECT_EQ(Shown(BothFilters(notOwn, {})), (std::vector<std::string>{"APP", "PLUGIN", "LOWER"}));
    EXPECT_EQ(Shown(BothFilters({}, notPlugin)), (std::vector<std::string>{"APP", "OWN", "LOWER"}));
    EXPECT_FALSE(BothFilters({}, {}));
}
