#pragma once
// The translator's own choices (search options, which checks warn), kept in
// the user's configuration folder: LinguaDesk.ini beside the program may be
// read-only and is shared by every user of the installation.

#include "editor/catalogue/EntrySearch.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::ui {

class UserSettings {
public:
    static SearchOptions LoadSearchOptions();
    static void SaveSearchOptions(const SearchOptions& options);

    // Every kind unless the user switched it off.
    static CheckKinds LoadCheckKinds();
    static void SaveCheckKinds(CheckKinds kinds);
};

} // namespace lingua::ui
