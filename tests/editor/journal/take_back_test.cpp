#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/journal/TakeBack.h"

using namespace lingua::editor::journal;
using lingua::editor::catalogue::RevisionRecord;

namespace {

TEST(TakeBackTest, EachEditIsTakenBackOnlyWhereTheInstallationStillHoldsItsOldOrNewText)
{
    // What the installation holds now, by (code, English text).
    const std::map<std::pair<std::string, std::string>, std::vector<std::string>> disk = {
        {{"JPN", "Open"}, {"開け"}},
        {{"JPN", "Twice"}, {"新", "旧"}},     // one string taken back by hand already
        {{"JPN", "Back"}, {"旧"}},            // every string holds the old text again
        {{"JPN", "Changed"}, {"他人の訳"}},   // someone else's text
        {{"EN", "Open file"}, {"Open file"}}, // the new English key is in the files
    };
    const CurrentTexts now = [&disk](const std::string& code, const std::string& english) {
        const auto found = disk.find({code, english});
        return found == disk.end() ? std::vector<std::string>{} : found->second;
    };
    const struct {
        SentEdit edit;
        TakeBackVerdict verdict;
    } cases[] = {
        {{"JPN", "Open", "開け", {"開く"}, false}, TakeBackVerdict::TakenBack},
        {{"JPN", "Twice", "新", {"旧"}, false}, TakeBackVerdict::TakenBack},
        {{"JPN", "Back", "新", {"旧"}, false}, TakeBackVerdict::AlreadyOld},
        {{"JPN", "Changed", "新", {"旧"}, false}, TakeBackVerdict::ChangedSince},
        {{"JPN", "Gone", "新", {"旧"}, false}, TakeBackVerdict::ChangedSince},
        {{"JPN", "Open", "開け", {"開く"}, true}, TakeBackVerdict::CreatedElement},
        {{"JPN", "Open", "開け", {}, false}, TakeBackVerdict::CreatedElement},
        {{"JPN", "Open", "開け", {"開く", "オープン"}, false}, TakeBackVerdict::SeveralOldTexts},
        {{"EN", "Open", "Open file", {"Open"}, false}, TakeBackVerdict::TakenBack},
        {{"EN", "Close", "Close all", {"Close"}, false}, TakeBackVerdict::ChangedSince},
    };
    std::vector<SentEdit> chosen;
    for (const auto& test : cases)
        chosen.push_back(test.edit);
    const TakeBackPlan plan = PlanTakeBack(chosen, now);
    ASSERT_EQ(plan.items.size(), chosen.size());
    for (std::size_t k = 0; k < chosen.size(); ++k)
        EXPECT_EQ(plan.items[k].verdict, cases[k].verdict) << k << ": " << chosen[k].english;
    // An English edit is taken back under the key the files now carry.
    EXPECT_EQ(plan.record,
              (RevisionRecord{{"EN", {{"Open file", "Open"}}}, {"JPN", {{"Open", "開く"}, {"Twice", "旧"}}}}));

    // Delivered elsewhere (an export), nothing can be checked: only the
    // edits that can never be taken back are left.
    const TakeBackPlan exported = PlanTakeBack(chosen, {});
    EXPECT_EQ(exported.items[3].verdict, TakeBackVerdict::TakenBack);
    EXPECT_EQ(exported.items[5].verdict, TakeBackVerdict::CreatedElement);
}

} // namespace
