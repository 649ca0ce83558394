#pragma once
// The demo installation copied to a temporary folder and opened under the
// main window in one of its UI languages, with a journal holding one
// delivery; and a way to hold each dialog the window
// opens while a test looks at it.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "editor/catalogue/AppContext.h"
#include "editor/journal/EditJournal.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/support/ScratchFolder.h"

namespace desk_test {

struct DemoUiLanguage {
    const char* code;
    std::uint16_t systemLanguage;
};

inline void PrintTo(const DemoUiLanguage& language, std::ostream* out)
{
    *out << language.code;
}

// The UI languages of the demo's string table.
const std::vector<DemoUiLanguage>& DemoUiLanguages();

// A dialog of the main window and how a user opens it.
struct WindowDialog {
    QString name;
    std::function<void(lingua::editor::ui::CLinguaDeskDlg&)> open;
    // False when its command is switched off.
    std::function<bool(lingua::editor::ui::CLinguaDeskDlg&)> available = [](auto&) { return true; };
};

// Every dialog the main window opens on the demo: the edit dialog on the
// first row and each Tools command that shows one.
const std::vector<WindowDialog>& DemoWindowDialogs();

class DemoDesk {
public:
    explicit DemoDesk(std::uint16_t systemLanguage);
    ~DemoDesk();
    DemoDesk(const DemoDesk&) = delete;
    DemoDesk& operator=(const DemoDesk&) = delete;

    // False when the demo could not be loaded.
    bool Loaded() const { return m_window != nullptr; }
    lingua::editor::ui::CLinguaDeskDlg& Window() { return *m_window; }
    lingua::editor::catalogue::AppContext& Context() { return m_context; }

    // Runs `visit` on the modal dialog that `open` shows, then closes it.
    // False when no dialog showed.
    static bool WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& visit);

    // The editor pane on or off, as from the Tools menu (off at first; a
    // double click opens the edit dialog only without it).
    void ShowPane(bool shown);

private:
    DialogSeams m_seams;
    ScratchFolder m_folder;
    ScratchFolder m_state;
    lingua::editor::catalogue::AppContext m_context;
    lingua::editor::journal::CEditJournal m_journal;
    std::unique_ptr<lingua::editor::ui::CLinguaDeskDlg> m_window;
    bool m_paneWasOn = false;
};

} // namespace desk_test
