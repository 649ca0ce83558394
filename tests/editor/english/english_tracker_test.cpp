/*
 * Tests EnglishTracker, which keeps one record per translation language in the user's state
 * folder, holding the English each string had. The first Open of a language writes that record.
 * Later Opens compare the catalogue's English with it, flag translated strings whose English
 * changed, and count new and removed strings. Confirm, EditApplied, EditReverted and Delivered
 * then settle flags. Only Confirm and Delivered are shown to last into a new tracker. Catalogues
 * are built in memory from XML.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/english/EnglishTracker.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor;
using namespace lingua::editor::english;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>; // name, XML

// The installation as first seen: Open and Quit translated, Help without German, and Gone to be
// dropped by the update.
const Files kFound = {
    {"lang/app.xml",
     "<R><Open><EN>Open the file</EN><DE>Datei öffnen</DE></Open>"
     "<Quit><EN>Quit</EN><DE>Beenden</DE></Quit>"
     "<Help><EN>Help</EN></Help>"
     "<Gone><EN>Old feature</EN><DE>Alt</DE></Gone></R>"},
    {"lang/extra.xml", "<R><Save><EN>Save</EN><DE>Sichern</DE></Save></R>"},
};

// The vendor's update: two English texts reworded (one translated, one not),
// one string gone, one new, a new file, strings moved about.
const Files kUpdated = {
    {"lang/app.xml",
     "<R><Quit><EN>Quit</EN><DE>Beenden</DE></Quit>"
     "<Open><EN>Open the folder</EN><DE>Datei öffnen</DE></Open>"
     "<Help><EN>Show help</EN></Help>"
     "<New><EN>Brand new</EN></New></R>"},
    {"lang/extra.xml", "<R><Save><EN>Save</EN><DE>Sichern</DE></Save></R>"},
    {"lang/more.xml", "<R><More><EN>More</EN></More></R>"},
};

// Adds each in-memory XML file under its name and then loads one language; a file that fails to
// parse is reported but still added.
std::unique_ptr<catalogue::CTextCatalogue> Catalogue(const Files& files, const std::string& code = "DE")
{
    auto catalogue = std::make_unique<catalogue::CTextCatalogue>();
    for (const auto& [name, xml] : files) {
        auto records = std::make_unique<lingua::LanguageFileRecords>();
        EXPECT_TRUE(records->ReadBytes(xml)) << name;
        catalogue->AddFile(std::move(records), name);
    }
    catalogue->LoadLanguage(code);
    return catalogue;
}

// "file/id: old English" of every flagged string, sorted.
std::vector<std::string> Flagged(const EnglishTracker& tracker, const catalogue::CTextCatalogue& catalogue)
{
    std::vector<std::string> flagged;
    // A StringPlace packs a file index and a string index, which FileOf and StringOf unpack;
    // sorting makes the result independent of the order of ChangedPlaces.
    for (const StringPlace place : tracker.ChangedPlaces())
        flagged.push_back(catalogue.FileName(FileOf(place)) + "/" +
                          std::string(catalogue.Files()[FileOf(place)]->Id(StringOf(place))) + ": " +
                          *tracker.OldEnglish(FileOf(place), StringOf(place)));
    std::sort(flagged.begin(), flagged.end());
    return flagged;
}

StringPlace PlaceOfId(const catalogue::CTextCatalogue& catalogue, std::string_view id)
{
    // Returns the first entry with this id; an unknown id fails the test and yields place 0.
    for (const auto& entry : catalogue.Entries())
        if (entry->stringId == id)
            return PlaceOf(entry->file, entry->string);
    ADD_FAILURE() << id;
    return 0;
}

struct TrackerTest : testing::Test {
    ScratchFolder installation;
    ScratchFolder state;
    // Installation and tracker state live in separate scratch folders, and Open creates the
    // english subfolder of the state folder for its records.
    std::string Folder() const { return state.Root() + "/english"; }
};

TEST_F(TrackerTest, FirstOpenTakesTheEnglishAsFoundAndLaterOpensTellWhatChanged)
{
    auto found = Catalogue(kFound);
    EnglishTracker first;
    ASSERT_TRUE(first.Open(installation.Root(), Folder(), *found)) << first.Failure().Reason();
    EXPECT_TRUE(first.Summary().firstOpen);
    EXPECT_EQ(first.ChangedCount(), 0u);

    // The record is the user's alone.
    const auto records = std::filesystem::directory_iterator(Folder());
    // One language opened leaves a single record, so the first entry is it; only its owner may
    // read it (0600) or enter its folder (0700).
    const std::string record = records->path().string();
    struct stat status {};
    ASSERT_EQ(stat(record.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(Folder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // Against the update only Open is flagged: Help's English changed but it has no German, Quit
    // merely moved, New and More are new and Gone is removed.
    auto updated = Catalogue(kUpdated);
    EnglishTracker second;
    ASSERT_TRUE(second.Open(installation.Path(), Folder(), *updated)); // the same folder, named otherwise
    EXPECT_FALSE(second.Summary().firstOpen);
    EXPECT_EQ(Flagged(second, *updated), std::vector<std::string>{"lang/app.xml/Open: Open the file"});
    EXPECT_EQ(second.Summary().changed, 1u);
    EXPECT_EQ(second.Summary().newStrings, 2u);     // New, More
    EXPECT_EQ(second.Summary().removedStrings, 1u); // Gone
    const StringPlace quit = PlaceOfId(*updated, "Quit");
    EXPECT_EQ(second.OldEnglish(FileOf(quit), StringOf(quit)), nullptr)
        << "a translated string whose English is unchanged";

    // News are told once; the flag stays until the translation is looked at.
    EnglishTracker third;
    // The third tracker reads the record the second one wrote, so New, More and Gone are no longer
    // news to it.
    ASSERT_TRUE(third.Open(installation.Root(), Folder(), *updated));
    EXPECT_EQ(third.Summary().newStrings, 0u);
    EXPECT_EQ(third.Summary().removedStrings, 0u);
    EXPECT_EQ(Flagged(third, *updated), std::vector<std::string>{"lang/app.xml/Open: Open the file"});
}

TEST_F(TrackerTest, TheEnglishOfQuitChangedWhileItsTranslationStayed)
{
    // Translated strings are flagged whatever moved around them.
    const Files before = {{"a.xml",
                           "<R><Quit><EN>Quit</EN><DE>Beenden</DE></Quit>"
                           "<Quit><EN>Leave</EN><DE>Verlassen</DE></Quit></R>"}};
    const Files after = {{"a.xml",
                          "<R><X><EN>x</EN></X><Quit><EN>Quit</EN><DE>Beenden</DE></Quit>"
                          "<Quit><EN>Leave now</EN><DE>Verlassen</DE></Quit></R>"}};
    auto found = Catalogue(before);
    EnglishTracker tracker;
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *found));
    auto updated = Catalogue(after);
    // The same tracker object is opened again. The added X shifts positions, yet each Quit pairs
    // with the Quit of the same rank, so only "Leave" to "Leave now" is flagged, and X counts as
    // new.
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *updated));
    EXPECT_EQ(Flagged(tracker, *updated), std::vector<std::string>{"a.xml/Quit: Leave"})
        << "an element name twice pairs in document order";
    EXPECT_EQ(tracker.Summary().newStrings, 1u);
    EXPECT_EQ(tracker.Summary().removedStrings, 0u);
}

TEST_F(TrackerTest, ConfirmingClearsTheFlagForGood)
{
    auto found = Catalogue(kFound);
    EnglishTracker tracker;
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *found));
    auto updated = Catalogue(kUpdated);
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *updated));
    ASSERT_EQ(tracker.ChangedCount(), 1u);
    // A new tracker on the same record sees no flag, so Confirm writes the record at once.
    ASSERT_TRUE(tracker.Confirm({PlaceOfId(*updated, "Open")}));
    EXPECT_EQ(tracker.ChangedCount(), 0u);

    EnglishTracker again;
    ASSERT_TRUE(again.Open(installation.Root(), Folder(), *updated));
    EXPECT_EQ(again.ChangedCount(), 0u);
}

TEST_F(TrackerTest, AnEditSettlesTheFlagAndOnlyItsDeliveryChangesTheRecord)
{
    auto found = Catalogue(kFound);
    EnglishTracker tracker;
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *found));
    auto updated = Catalogue(kUpdated);
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *updated));

    // EditApplied matches by language code and the current English, so only the German edit clears
    // the flag; EditReverted with the same pair restores it.
    tracker.EditApplied("DE", "Open the folder");
    EXPECT_EQ(tracker.ChangedCount(), 0u);
    tracker.EditReverted("DE", "Open the folder");
    EXPECT_EQ(tracker.ChangedCount(), 1u) << "a revert brings the flag back";
    tracker.EditApplied("FR", "Open the folder");
    EXPECT_EQ(tracker.ChangedCount(), 1u) << "an edit of another language fits nothing here";

    tracker.EditApplied("DE", "Open the folder");
    {
        EnglishTracker undelivered; // LinguaDesk ended before Save
        ASSERT_TRUE(undelivered.Open(installation.Root(), Folder(), *updated));
        EXPECT_EQ(undelivered.ChangedCount(), 1u);
    }
    // Delivered takes, per language, English texts with their saved translations. Only this writes
    // the record, so a tracker opened before it still sees the flag and one opened after does not.
    ASSERT_TRUE(tracker.Delivered({{"DE", {{"Open the folder", "Ordner öffnen"}}}}));
    EnglishTracker delivered;
    ASSERT_TRUE(delivered.Open(installation.Root(), Folder(), *updated));
    EXPECT_EQ(delivered.ChangedCount(), 0u);
}

TEST_F(TrackerTest, EachLanguageKeepsItsOwnRecord)
{
    const Files before = {{"a.xml", "<R><S><EN>Print</EN><DE>Drucken</DE><FR>Imprimer</FR></S></R>"}};
    const Files after = {{"a.xml", "<R><S><EN>Print all</EN><DE>Drucken</DE><FR>Imprimer</FR></S></R>"}};
    EnglishTracker tracker;
    // Opening German and then French leaves a record per language, both holding Print as the
    // English.
    for (const char* code : {"DE", "FR"}) {
        auto found = Catalogue(before, code);
        ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *found));
    }
    auto updated = Catalogue(after, "DE");
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *updated));
    // The German view still counts the changes against the French record.
    EXPECT_EQ(tracker.CountChanged("FR"), 1u);
    // French delivered from the German view: its record follows.
    ASSERT_TRUE(tracker.Delivered({{"FR", {{"Print all", "Tout imprimer"}}}}));
    EXPECT_EQ(tracker.CountChanged("FR"), 0u);
    // Delivering French clears its count but leaves the flag of the German view.
    EXPECT_EQ(tracker.ChangedCount(), 1u);

    EnglishTracker english; // English is never tracked
    auto inEnglish = Catalogue(after, "EN");
    EXPECT_FALSE(english.Open(installation.Root(), Folder(), *inEnglish));
}

TEST_F(TrackerTest, ADamagedRecordIsTakenAnew)
{
    auto found = Catalogue(kFound);
    EnglishTracker tracker;
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *found));
    const std::string record = std::filesystem::directory_iterator(Folder())->path().string();
    const std::string bytes = ReadBytes(record);
    // A record cut after 5 bytes, at half or one byte short makes Open start over as a first open
    // with no flags. The full bytes are written back after each cut, so each cut starts from the
    // intact record.
    for (const std::size_t cut : {std::size_t(5), bytes.size() / 2, bytes.size() - 1}) {
        state.Write("english/" + std::filesystem::path(record).filename().string(), bytes.substr(0, cut));
        auto updated = Catalogue(kUpdated);
        EnglishTracker again;
        ASSERT_TRUE(again.Open(installation.Root(), Folder(), *updated)) << cut;
        EXPECT_TRUE(again.Summary().firstOpen) << cut;
        EXPECT_EQ(again.ChangedCount(), 0u);
        state.Write("english/" + std::filesystem::path(record).filename().string(), bytes);
    }
}

TEST_F(TrackerTest, ARecordOfAnotherUserIsNeverRead)
{
    const std::optional<OtherUser> other = UnprivilegedUser();
    // Giving a file to another owner needs root, and an unprivileged account must exist to own the
    // record.
    if (geteuid() != 0 || !other)
        GTEST_SKIP() << "only root can make a file another user's; run as root, this test plays both users";
    auto found = Catalogue(kFound);
    EnglishTracker tracker;
    ASSERT_TRUE(tracker.Open(installation.Root(), Folder(), *found));
    const std::string record = std::filesystem::directory_iterator(Folder())->path().string();
    ASSERT_EQ(chown(record.c_str(), other->uid, other->gid), 0);
    const std::string planted = ReadBytes(record);

    auto updated = Catalogue(kUpdated);
    EnglishTracker again;
    // Open refuses a record owned by someone else, names that reason and flags nothing.
    EXPECT_FALSE(again.Open(installation.Root(), Folder(), *updated));
    EXPECT_EQ(again.Failure().Reason(), "owned by another user");
    EXPECT_EQ(again.ChangedCount(), 0u);
    EXPECT_EQ(ReadBytes(record), planted) << "nor written over";
}

} // namespace
