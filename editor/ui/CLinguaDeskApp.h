#pragma once
// LinguaDesk's application object: its start-up routine runs the whole life
// of the program (languages, loading, main windows) and releases what it set
// up when the last main window has closed.

#include <cstdint>
#include <functional>
#include <string>

#include "editor/catalogue/LoadingWorker.h"
#include "editor/english/EnglishTracker.h"
#include "editor/journal/EditJournal.h"
#include "editor/session/EditSession.h"

namespace lingua::editor::catalogue {
struct AppContext;
}

namespace lingua::editor::ui {
class CLinguaDeskDlg;

class CLinguaDeskApp {
public:
    // Exit codes of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitInitFailed = 1;

    // programFolder with its trailing '/'; systemLanguageId chooses the UI
    // language; loadingPause is the loading worker's sleep.
    CLinguaDeskApp(catalogue::AppContext& context, std::string programFolder, std::uint16_t systemLanguageId,
                   catalogue::SleepFunction loadingPause = catalogue::SleepMilliseconds);

    // Test seam: called with every main window just before it runs.
    void SetWindowObserver(std::function<void(CLinguaDeskDlg&)> observer) { m_observer = std::move(observer); }
    // Where the edit journals live; empty (the default): no journal.
    void SetJournalFolder(std::string folder) { m_journalFolder = std::move(folder); }
    const journal::CEditJournal& Journal() const { return m_journal; }
    // Where the records of each translation's English live; empty (the
    // default): none, and nothing is flagged.
    void SetEnglishFolder(std::string folder) { m_englishFolder = std::move(folder); }
    session::EditSession& Session() { return m_session; }

    // Needs a QApplication. Shows "Init failed" and returns kExitInitFailed
    // when the UI string table cannot be loaded; otherwise returns kExitOk
    // after the last main window has closed.
    int InitInstance();

private:
    catalogue::AppContext& m_context;
    std::string m_programFolder;
    std::uint16_t m_systemLanguageId;
    catalogue::SleepFunction m_loadingPause;
    std::function<void(CLinguaDeskDlg&)> m_observer;
    std::string m_journalFolder;
    journal::CEditJournal m_journal;
    std::string m_englishFolder;
    english::EnglishTracker m_english;
    // Declared last: it lets go of the catalogue and the journal before
    // anything else ends.
    session::EditSession m_session;
};

} // namespace lingua::editor::ui
