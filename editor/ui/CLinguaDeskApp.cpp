/*
 * Starts the program in a fixed order: it sets up the UI languages, loads the catalogue, attaches
 * the optional English tracker and the journal to the shared edit session, and then runs every
 * main window through one owner. Once the last window has closed, it detaches the journal and
 * tracker from the session and drops the UI string table.
 */
#include "editor/ui/CLinguaDeskApp.h"

#include <QApplication>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/ui/CBackgroundMainDlg.h"
#include "editor/ui/CLoadingDlg.h"
#include "editor/ui/JournalStartup.h"
#include "editor/ui/MessageBoxes.h"

namespace lingua::editor::ui {

CLinguaDeskApp::CLinguaDeskApp(catalogue::AppContext& context, std::string programFolder,
                               std::uint16_t systemLanguageId, catalogue::SleepFunction loadingPause)
    : m_context(context), m_programFolder(std::move(programFolder)), m_systemLanguageId(systemLanguageId),
      m_loadingPause(std::move(loadingPause)), m_session(context.catalogue, context.quality)
{}

int CLinguaDeskApp::InitInstance()
{
    // Between two main windows no window is open; the program must live on.
    QApplication::setQuitOnLastWindowClosed(false);

    // When the language setup fails nothing else has been started, so the message has no parent
    // window and uses fixed English text.
    if (!catalogue::InitLanguages(m_context, m_programFolder, m_systemLanguageId)) {
        ui::MessageRequest request;
        request.caption = QStringLiteral("Error");
        request.text = QStringLiteral("Init failed");
        request.errorIcon = true;
        ui::MessageBoxes::Show(nullptr, request);
        return kExitInitFailed;
    }

    ui::RunCatalogueLoading(m_context, m_programFolder, m_loadingPause);
    if (!m_englishFolder.empty()) {
        // Before the restore offer: restored edits settle their flags as
        // they go through the session.
        m_english.Open(m_programFolder, m_englishFolder, m_context.catalogue);
        m_session.SetEnglishTracker(&m_english);
    }
    StartJournal(m_context, m_session, m_journal, m_programFolder, m_journalFolder);

    CBackgroundMainDlg owner(m_context, m_programFolder, &m_session);
    owner.SetWindowObserver(m_observer);
    // The number of windows Run reports is not used; the result is kExitOk whatever it is.
    owner.Run();

    // From here on the session holds no pointer to the journal or the tracker, and the string
    // table is reset only after that.
    m_session.SetJournal(nullptr);
    m_session.SetEnglishTracker(nullptr);
    m_context.uiStringTable.reset();
    return kExitOk;
}

} // namespace lingua::editor::ui
