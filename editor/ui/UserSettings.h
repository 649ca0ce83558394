#pragma once
// The translator's own choices (search options, which checks warn), kept in
// the user's configuration folder: LinguaDesk.ini beside the program may be
// read-only and is shared by every user of the installation.

#include <QByteArray>
#include <QStringList>

#include <string>
#include <vector>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/EntrySearch.h"
#include "editor/catalogue/RowFilter.h"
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

    // The dictionary the user chose for a language code ("de_CH" or a path
    // to an .aff file); empty: the one its locale id names.
    static QString DictionaryChoice(const std::u16string& code);
    static void SetDictionaryChoice(const std::u16string& code, const QString& choice);
    // Dictionaries (the user's hunspell folder first, then the system's),
    // the user's word list, and the glossaries: the installation's, then the
    // user's (see GlossaryFiles).
    static catalogue::QualitySettings QualitySettingsFor(const std::string& programFolder,
                                                         const catalogue::LanguageInfo& language);
    // The glossary file the user chose for the installation in
    // `programFolder`, and the one for every installation; empty: none chosen.
    static QString InstallationGlossary(const std::string& programFolder);
    static void SetInstallationGlossary(const std::string& programFolder, const QString& path);
    static QString UserGlossary();
    static void SetUserGlossary(const QString& path);
    // The installation's glossary, chosen or else LinguaDesk-glossary.csv and
    // .tbx beside the program; then the user's, chosen or else the same names
    // in the user's LinguaSuite data folder.
    static std::vector<catalogue::GlossaryFile> GlossaryFiles(const std::string& programFolder);
    // Where the usual places are: the installation's, and the user's (empty
    // when the user has no data folder).
    static QString DefaultGlossaryFolder(const std::string& programFolder);
    static QString DefaultUserGlossaryFolder();
    // The user's words for the spelling check; empty without a data folder.
    static std::string UserWordsPath();
    static void AddRecentInstallation(const QString& folder);

    // The shared translation memory's PostgreSQL connection string; empty
    // for the memory on this computer.
    static std::string LoadMemoryConnection();
    static void SaveMemoryConnection(const std::string& connection);

    // The editor pane under the list instead of the edit dialog; off unless
    // the user turned it on.
    static bool LoadEditorPane();
    static void SaveEditorPane(bool shown);
    // Whether the result list shows the language file column (off at first).
    static bool LoadFileColumn();
    static void SaveFileColumn(bool shown);

    // The main window's place and size and the border between the list and
    // the editor pane (QWidget::saveGeometry, QSplitter::saveState); empty
    // until a window was closed once.
    static QByteArray LoadWindowGeometry();
    static QByteArray LoadPaneSplitter();
    static void SaveWindowLayout(const QByteArray& geometry, const QByteArray& splitter);
    // Show and Files under the search text: the row filter, and "all",
    // "notOwn" or the name of one language file.
    static catalogue::RowFilter LoadRowFilter();
    static QString LoadFileChoice();
    static void SaveRowFilter(catalogue::RowFilter filter, const QString& files);

    // Codes of the languages shown beside a translation as references.
    static std::vector<std::string> LoadReferenceLanguages();
    static void SaveReferenceLanguages(const std::vector<std::string>& codes);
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
