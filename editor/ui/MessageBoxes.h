#pragma once
// Every message box of LinguaDesk goes through here, so that tests can answer
// a box before it would block them and read what it would have shown.

#include <QString>
#include <QWidget>

#include <vector>

namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

enum class MessageButtons {
    Ok,
    YesNo,
    YesNoCancel, // Enter answers Yes, Escape Cancel
};
enum class MessageAnswer {
    Ok,
    Yes,
    No,
    Cancel,
};

struct MessageRequest {
    QString caption;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    bool rightToLeft = false; // right-to-left reading order
    bool errorIcon = false;   // the platform's error look (start-up failure)
    bool defaultNo = false;   // Enter answers No: Yes would let something go
};

// The caption of LinguaDesk's message boxes: the program's name.
QString ApplicationTitle();

class MessageBoxes {
public:
    // Shows a modal box owned by `owner` (may be null) and returns the
    // button chosen; closing a Yes/No box without a choice answers No, a
    // Yes/No/Cancel box Cancel.
    static MessageAnswer Show(QWidget* owner, const MessageRequest& request);

    // Test seam. Answers queued here are given, in order, to the next boxes
    // without showing them. In test mode a box without a queued answer is not
    // shown either and gets Ok, No or Cancel (as closed unanswered). Every box
    // answered by the seam is recorded.
    static void SetNextAnswer(MessageAnswer answer);
    static void SetTestMode(bool on);
    static bool InTestMode();
    static const std::vector<MessageRequest>& Recorded();
    static void ClearRecorded();
};

// The UI message box: the UI string of `key` with an OK button, the program's
// name as caption, right-to-left reading when the UI language reads so.
// `strings` may be null (empty text).
void ShowUiMessage(QWidget* owner, const localisation::CLanguage* strings, const char16_t* key, bool uiRightToLeft);

} // namespace lingua::editor::ui
