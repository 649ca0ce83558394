#pragma once
// The translator's own choices (search options, which checks warn), kept in
// the user's configuration folder: LinguaDesk.ini beside the program may be
// read-only and is shared by every user of the installation.

#include "editor/catalogue/EntrySearch.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::ui {

class UserSettings {
public:
    static catalogue::SearchOptions LoadSearchOptions();
    static void SaveSearchOptions(const catalogue::SearchOptions& options);

    // Every kind unless the user switched it off.
    static catalogue::CheckKinds LoadCheckKinds();
    static void SaveCheckKinds(catalogue::CheckKinds kinds);
};

} // namespace lingua::editor::ui
