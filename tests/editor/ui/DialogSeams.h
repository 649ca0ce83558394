#pragma once
// LinguaDesk's message boxes and file dialogs answered by their test seams for
// as long as this guard lives; afterwards the modes are as it found them and
// no queued answer is left for the next test.

#include "editor/ui/FileDialogs.h"
#include "editor/ui/MessageBoxes.h"

namespace desk_test {

class DialogSeams {
public:
    DialogSeams()
        : m_messageBoxes(lingua::editor::ui::MessageBoxes::InTestMode()),
          m_fileDialogs(lingua::editor::ui::FileDialogs::InTestMode())
    {
        lingua::editor::ui::MessageBoxes::SetTestMode(true);
        lingua::editor::ui::MessageBoxes::ClearRecorded();
        lingua::editor::ui::FileDialogs::SetTestMode(true);
    }
    ~DialogSeams()
    {
        // switching off drops the queued answers
        lingua::editor::ui::MessageBoxes::SetTestMode(false);
        lingua::editor::ui::MessageBoxes::SetTestMode(m_messageBoxes);
        lingua::editor::ui::FileDialogs::SetTestMode(false);
        lingua::editor::ui::FileDialogs::SetTestMode(m_fileDialogs);
    }
    DialogSeams(const DialogSeams&) = delete;
    DialogSeams& operator=(const DialogSeams&) = delete;

private:
    bool m_messageBoxes;
    bool m_fileDialogs;
};

} // namespace desk_test
