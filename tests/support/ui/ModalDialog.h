#pragma once
// Answers a modal dialog from a test. A modal dialog's exec() runs its own
// event loop, so the answer is queued before the call that opens the dialog
// and runs inside that loop.

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace test_ui {

// Runs `action(dialog)` once, as soon as a `Dialog` is the active modal
// widget. Polling stops then, or when `scope` (if given) is destroyed: pass
// the window under test when the dialog may never open.
template <typename Dialog = QWidget, typename Action>
void WhenModalOpens(Action action, QObject* scope = nullptr)
{
    auto* timer = new QTimer(scope);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

// The control whose numeric id is `id`: every dialog names its controls by
// their ids.
template <typename Control>
Control* FindControl(const QObject& parent, int id)
{
    return parent.findChild<Control*>(QString::number(id));
}

} // namespace test_ui
