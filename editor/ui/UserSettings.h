#pragma once
// The translator's own choices (search options, which checks warn), kept in
// the user's configuration folder: LinguaDesk.ini beside the program may be
// read-only and is shared by every user of the installation.

#include <QStringList>

#include "editor/catalogue/AppContext.h"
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

    // Installation folders opened lately, newest first, at most
    // kRecentInstallations.
    static constexpr int kRecentInstallations = 8;
    static QStringList RecentInstallations();
    static void AddRecentInstallation(const QString& folder);
};

// The language chosen per installation, for installations whose own
// LinguaDesk.ini cannot keep it.
class UserLanguageMemory : public catalogue::IUserLanguageMemory {
public:
    std::string Recall(const std::string& folder) const override;
    void Remember(const std::string& folder, const std::string& code) override;
    void Forget(const std::string& folder) override;
};

} // namespace lingua::editor::ui
