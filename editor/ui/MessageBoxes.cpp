/*
 * Routes message boxes through MessageBoxes::Show, which checks a process-wide Seam before showing
 * anything. When answers are queued or test mode is on, Show pops the next queued answer, or gives
 * the answer of a box closed unanswered, records the request and returns without opening a window.
 * Otherwise it builds a modal QMessageBox with plain-text content and the request's buttons,
 * default button and escape button. ShowUiMessage fills a request with the program's name as
 * caption and the UI string of a key as text.
 */
#include "editor/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <deque>

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

// Queued answers are used front first. `recorded` keeps each request answered by the seam until
// ClearRecorded.
struct Seam {
    std::deque<MessageAnswer> nextAnswers;
    std::vector<MessageRequest> recorded;
    bool testMode = false;
};

Seam& TheSeam()
{
    static Seam seam;
    return seam;
}

// Gives what Escape would give: No for Yes/No, Cancel for Yes/No/Cancel, Ok otherwise.
MessageAnswer DefaultAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

} // namespace

QString ApplicationTitle()
{
    return QCoreApplication::applicationName();
}

MessageAnswer MessageBoxes::Show(QWidget* owner, const MessageRequest& request)
{
    Seam& seam = TheSeam();
    // Queued answers are used even outside test mode, so a test can queue answers without turning
    // test mode on.
    if (!seam.nextAnswers.empty() || seam.testMode) {
        MessageAnswer answer = DefaultAnswer(request.buttons);
        if (!seam.nextAnswers.empty()) {
            answer = seam.nextAnswers.front();
            seam.nextAnswers.pop_front();
        }
        seam.recorded.push_back(request);
        return answer;
    }

    QMessageBox box(owner);
    box.setIcon(request.errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    // Plain text keeps any markup in file names or error details from being rendered.
    box.setTextFormat(Qt::PlainText);
    if (request.rightToLeft)
        box.setLayoutDirection(Qt::RightToLeft);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter follows defaultNo, while Escape always answers No.
        box.setDefaultButton(request.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    if (request.buttons == MessageButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        // Any result other than Yes or No, such as closing the box, becomes Cancel.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Cancel;
        }
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

void ShowUiMessage(QWidget* owner, const localisation::CLanguage* strings, const char16_t* key, bool uiRightToLeft)
{
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = UiString(strings, key);
    request.rightToLeft = uiRightToLeft;
    MessageBoxes::Show(owner, request);
}

void MessageBoxes::SetNextAnswer(MessageAnswer answer)
{
    TheSeam().nextAnswers.push_back(answer);
}

// Turning test mode off drops queued answers, so none reach a later real box. The recorded
// requests are kept.
void MessageBoxes::SetTestMode(bool on)
{
    TheSeam().testMode = on;
    if (!on)
        TheSeam().nextAnswers.clear();
}

bool MessageBoxes::InTestMode()
{
    return TheSeam().testMode;
}

const std::vector<MessageRequest>& MessageBoxes::Recorded()
{
    return TheSeam().recorded;
}

void MessageBoxes::ClearRecorded()
{
    TheSeam().recorded.clear();
}

} // namespace lingua::editor::ui
