#pragma once
// Taking back edits that went out: the old texts delivered the way the edits
// were, so the installation holds what it held before. A string whose file
// now holds neither the old nor the new text was changed by someone else and
// is left; an edit that put a language's element into a string that had
// none cannot be taken back by a delivery that only sets texts, nor can one
// whose strings held different texts before.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/catalogue/RevisionRecord.h"
#include "editor/journal/JournalEntry.h"

namespace lingua::editor::journal {

enum class TakeBackVerdict {
    TakenBack,
    AlreadyOld,      // the installation holds the old text again
    ChangedSince,    // it holds a text that is neither the old nor the new one
    CreatedElement,  // the edit created the language's element: not undoable
    SeveralOldTexts, // the strings held different texts before: not undoable
};

struct TakeBackItem {
    SentEdit edit;
    TakeBackVerdict verdict = TakeBackVerdict::TakenBack;
};

struct TakeBackPlan {
    // What to deliver: language -> (the key the files hold now -> old text).
    catalogue::RevisionRecord record;
    std::vector<TakeBackItem> items; // every chosen edit, in the order given
};

// The distinct texts of `code` that the strings whose English text is
// `english` hold now; for EN, the EN texts of the strings that hold
// `english` as one of them.
using CurrentTexts = std::function<std::vector<std::string>(const std::string& code, const std::string& english)>;

// Plans taking back `chosen`. `now` tells what the installation holds; null
// when the delivery goes elsewhere (an export), where nothing can be checked.
TakeBackPlan PlanTakeBack(const std::vector<SentEdit>& chosen, const CurrentTexts& now);

// What the installation below `folder` holds now, read from its language
// files afresh (what is in memory may differ from the disk).
CurrentTexts InstallationTextsNow(const std::string& folder);

} // namespace lingua::editor::journal
