#pragma once
// The owner of the main windows: opens a main window, and opens a new one at
// the same place whenever the old one ended for a change of language. It has
// no window of its own, so nothing of it is ever seen.

#include <functional>
#include <string>

namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::session {
class EditSession;
}

namespace lingua::editor::ui {
class CLinguaDeskDlg;

class CBackgroundMainDlg {
public:
    // `session` (not owned) serves every main window.
    CBackgroundMainDlg(catalogue::AppContext& context, std::string programFolder, session::EditSession* session);

    // Test seam: called with every main window just before it runs.
    void SetWindowObserver(std::function<void(CLinguaDeskDlg&)> observer) { m_observer = std::move(observer); }

    // Runs main windows until one ends in any other way than a language
    // switch; returns the number of windows opened.
    int Run();

private:
    catalogue::AppContext& m_context;
    std::string m_programFolder;
    session::EditSession* m_session;
    std::function<void(CLinguaDeskDlg&)> m_observer;
};

} // namespace lingua::editor::ui
