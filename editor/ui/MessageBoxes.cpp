#include "editor/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <deque>

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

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

MessageAnswer DefaultAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace

QString ApplicationTitle()
{
    return QCoreApplication::applicationName();
}

MessageAnswer MessageBoxes::Show(QWidget* owner, const MessageRequest& request)
{
    Seam& seam = TheSeam();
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
    box.setTextFormat(Qt::PlainText);
    if (request.rightToLeft)
        box.setLayoutDirection(Qt::RightToLeft);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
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
