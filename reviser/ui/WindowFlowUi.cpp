/*
 * Moves each call of the flow's worker thread into the dialog's thread with
 * QMetaObject::invokeMethod. Queued calls return at once and run in the order they were posted.
 * Blocking ones wait until the GUI thread has run the lambda, so the report, the boxes and the
 * browser hold the flow until the user answers and can hand a result back through a captured
 * local.
 */
#include "reviser/ui/WindowFlowUi.h"

#include "reviser/ui/CLinguaPatchDlg.h"
#include "reviser/ui/PatchPrompts.h"

#include <QFile>
#include <QMetaObject>

namespace lingua::reviser::ui {

WindowFlowUi::WindowFlowUi(CLinguaPatchDlg& dialog, IPatchPrompts& prompts) : m_dialog(dialog), m_prompts(prompts) {}

void WindowFlowUi::FolderStarted(const std::optional<std::u16string>& text)
{
    // The text is converted here and captured by value, because the posted lambda runs after the
    // caller's argument may be gone.
    std::optional<QString> label;
    if (text)
        label = QString::fromStdU16String(*text);
    QMetaObject::invokeMethod(
        &m_dialog, [dialog = &m_dialog, label] { dialog->OnFolderStarted(label); }, Qt::QueuedConnection);
}

void WindowFlowUi::Progress(std::uint32_t percent)
{
    QMetaObject::invokeMethod(
        &m_dialog, [dialog = &m_dialog, percent] { dialog->OnProgress(percent); }, Qt::QueuedConnection);
}

void WindowFlowUi::ShowReport(const std::u16string& report)
{
    // Blocking: the flow goes on only after the handler (and the report
    // dialog it may open) has returned, and after every call posted before.
    const QString text = QString::fromStdU16String(report);
    QMetaObject::invokeMethod(
        &m_dialog, [dialog = &m_dialog, text] { dialog->OnShowReport(text); }, Qt::BlockingQueuedConnection);
}

void WindowFlowUi::ShowFormatError(const std::string& caption)
{
    const QString title = QFile::decodeName(QByteArray::fromStdString(caption));
    QMetaObject::invokeMethod(
        &m_dialog, [this, title] { m_prompts.ShowFormatError(&m_dialog, title); }, Qt::BlockingQueuedConnection);
}

bool WindowFlowUi::AskAnotherFolder()
{
    bool yes = false;
    // The lambda writes through a reference to this local; the blocking call returns only after it
    // ran, so the answer is set before it is returned.
    QMetaObject::invokeMethod(
        &m_dialog, [this, &yes] { yes = m_prompts.AskAnotherFolder(&m_dialog); }, Qt::BlockingQueuedConnection);
    return yes;
}

void WindowFlowUi::HideWindow()
{
    QMetaObject::invokeMethod(
        &m_dialog, [dialog = &m_dialog] { dialog->hide(); }, Qt::QueuedConnection);
}

void WindowFlowUi::ShowWindow()
{
    QMetaObject::invokeMethod(
        &m_dialog, [dialog = &m_dialog] { dialog->show(); }, Qt::QueuedConnection);
}

std::string WindowFlowUi::ChooseFolder()
{
    QString folder;
    QMetaObject::invokeMethod(
        &m_dialog, [this, &folder] { folder = m_prompts.ChooseFolder(); }, Qt::BlockingQueuedConnection);
    // encodeName gives the path back as local file-name bytes; a cancelled browser's empty string
    // stays empty.
    return QFile::encodeName(folder).toStdString();
}

void WindowFlowUi::FlowFinished()
{
    // Posted after every earlier call, so the bar and label updates are handled before the dialog
    // ends.
    QMetaObject::invokeMethod(
        &m_dialog, [dialog = &m_dialog] { dialog->OnFlowFinished(); }, Qt::QueuedConnection);
}

} // namespace lingua::reviser::ui
