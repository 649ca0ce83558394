#include "editor/ui/CLinguaDeskApp.h"

#include <QApplication>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/ui/CBackgroundMainDlg.h"
#include "editor/ui/CLoadingDlg.h"
#include "editor/ui/MessageBoxes.h"

CLinguaDeskApp::CLinguaDeskApp(AppContext& context, std::string programFolder, std::uint16_t systemLanguageId,
                               lingua::SleepFunction loadingPause)
    : m_context(context), m_programFolder(std::move(programFolder)), m_systemLanguageId(systemLanguageId),
      m_loadingPause(std::move(loadingPause))
{}

int CLinguaDeskApp::InitInstance()
{
    // Between two main windows no window is open; the program must live on.
    QApplication::setQuitOnLastWindowClosed(false);

    if (!lingua::InitLanguages(m_context, m_programFolder, m_systemLanguageId)) {
        lingua::ui::MessageRequest request;
        request.caption = QStringLiteral("Error");
        request.text = QStringLiteral("Init failed");
        request.errorIcon = true;
        lingua::ui::MessageBoxes::Show(nullptr, request);
        return kExitInitFailed;
    }

    lingua::ui::RunCatalogueLoading(m_context, m_programFolder, m_loadingPause);

    CBackgroundMainDlg owner(m_context, m_programFolder);
    owner.SetWindowObserver(m_observer);
    owner.Run();

    m_context.uiStringTable.reset();
    return kExitOk;
}
