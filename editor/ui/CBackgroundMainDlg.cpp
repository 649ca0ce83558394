/*
 * Runs main windows one after another, each new one taking the geometry and version position the
 * last one kept, until a window ends with any result other than Accepted.
 */
#include "editor/ui/CBackgroundMainDlg.h"

#include <QRect>

#include "editor/ui/CLinguaDeskDlg.h"

namespace lingua::editor::ui {

CBackgroundMainDlg::CBackgroundMainDlg(catalogue::AppContext& context, std::string programFolder,
                                       session::EditSession* session)
    : m_context(context), m_programFolder(std::move(programFolder)), m_session(session)
{}

int CBackgroundMainDlg::Run()
{
    QRect savedRect;
    int savedVersionPosition = 0;
    int opened = 0;
    for (;;) {
        CLinguaDeskDlg window(m_context, m_programFolder, savedVersionPosition, savedRect, nullptr, m_session);
        ++opened;
        if (m_observer)
            m_observer(window);
        // Only an accepted window (a language switch) leads to another; any other result ends the
        // loop, and the window just closed is included in the count.
        if (window.exec() != QDialog::Accepted)
            return opened;
        savedRect = window.SavedRect();
        savedVersionPosition = window.VersionPosition();
    }
}

} // namespace lingua::editor::ui
