#pragma once
// Helpers of the end-to-end tests that run a real LinguaPatch through Save.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ResultList.h"

namespace end_to_end {

// The temporary reviser is started like any program: with no display in its
// environment it works on the terminal, and with no terminal it asks nothing.
class ConsoleReviserEnvironment {
public:
    explicit ConsoleReviserEnvironment(const std::string& registryFile)
    {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LINGUA_REGISTRY_FILE"}) {
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
            unsetenv(name);
        }
        setenv("LINGUA_REGISTRY_FILE", registryFile.c_str(), 1);
        if (!std::freopen("/dev/null", "r", stdin))
            ADD_FAILURE() << "stdin stays a terminal";
    }
    ~ConsoleReviserEnvironment()
    {
        unsetenv("LINGUA_REGISTRY_FILE");
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// Types `text` into the edit dialog as soon as it is open and presses OK.
inline void AnswerEditDialog(const QString& text)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto* dialog = qobject_cast<lingua::editor::ui::CEditDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        for (QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>()) {
            if (!edit->isReadOnly())
                edit->setPlainText(text);
        }
        dialog->OnOK();
    });
    timer->start();
}

// As the user does it: searches `search`, double-clicks the first row and
// enters `newText` in the edit dialog.
inline void EditFirstRow(lingua::editor::ui::CLinguaDeskDlg& window, const QString& search, const QString& newText)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* searchText = window.findChild<QLineEdit*>();
    ASSERT_NE(searchText, nullptr);
    searchText->setText(search);
    window.OnCommand(lingua::editor::ui::CLinguaDeskDlg::IDC_SEARCH);
    lingua::editor::ui::ResultList* list = window.ResultList();
    ASSERT_GE(list->rowCount(), 1);
    AnswerEditDialog(newText);
    const QPoint at = list->CellRect(0, 1).center();
    // a double click arrives after a press and release
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(list->Text(0, 1), newText);
}

} // namespace end_to_end
