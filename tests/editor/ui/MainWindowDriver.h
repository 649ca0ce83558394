#pragma once
// LinguaDesk's main window driven as a user drives it: type a search, read a
// column, double-click a row, answer the edit dialog, run a command.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ResultList.h"
#include "tests/support/ui/ModalDialog.h"

namespace desk_test {

struct MainWindowDriver {
    using Window = lingua::editor::ui::CLinguaDeskDlg;
    using EditDialog = lingua::editor::ui::CEditDlg;

    // Types `text` into the search field and presses Return.
    static void Search(Window& window, const QString& text)
    {
        auto* edit = test_ui::FindControl<QLineEdit>(window, Window::IDC_SEARCH_TEXT);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static QStringList Column(const Window& window, int column)
    {
        QStringList texts;
        for (int row = 0; row < window.ResultList()->rowCount(); ++row)
            texts << window.ResultList()->Text(row, column);
        return texts;
    }

    static void DoubleClickRow(Window& window, int row)
    {
        lingua::editor::ui::ResultList* list = window.ResultList();
        const QPoint at = list->CellRect(row, 0).center();
        // a double click arrives after a press and release
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Answers the edit dialog that opens next: types `newText` and presses
    // OK, or cancels when `newText` is null. Reports what the dialog showed.
    // With a `scope`, stops waiting when it is destroyed.
    static void AnswerEdit(const QString& newText, QString* englishSeen = nullptr, QString* translationSeen = nullptr,
                           QObject* scope = nullptr)
    {
        test_ui::WhenModalOpens<EditDialog>(
            [=](EditDialog* dialog) {
                if (englishSeen)
                    *englishSeen = Field(*dialog, EditDialog::IDC_ENGLISH)->toPlainText();
                if (translationSeen)
                    *translationSeen = Field(*dialog, EditDialog::IDC_TRANSLATION)->toPlainText();
                if (newText.isNull()) {
                    dialog->reject();
                    return;
                }
                Field(*dialog, EditDialog::IDC_TRANSLATION)->setPlainText(newText);
                dialog->OnOK();
            },
            scope);
    }

    // Searches `search`, double-clicks row `row` and enters `newText`.
    static void EditRow(Window& window, const QString& search, int row, const QString& newText)
    {
        Search(window, search);
        ASSERT_GT(window.ResultList()->rowCount(), row);
        AnswerEdit(newText, nullptr, nullptr, &window);
        DoubleClickRow(window, row);
    }

    static QPlainTextEdit* Field(const EditDialog& dialog, int id)
    {
        return test_ui::FindControl<QPlainTextEdit>(dialog, id);
    }

    // The menu command `id` (ID_...), to trigger or to read its check mark.
    static QAction* Command(Window& window, int id)
    {
        return window.findChild<QAction*>(QStringLiteral("command%1").arg(id));
    }
};

} // namespace desk_test
