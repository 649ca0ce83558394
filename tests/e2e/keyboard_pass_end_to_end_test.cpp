// End to end without a mouse: show the untranslated rows, translate ten
// strings one after the other, save; the texts reach the language file
// through a real LinguaPatch. Once in the editor pane, once in the edit dialog.
// Typing goes to whichever control has the keyboard focus; a window-wide key
// or a mnemonic fires what Qt would fire for it, as offscreen windows are not
// reliably active under load.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <string>

#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/EditorPane.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/RevisionCommands.h"
#include "editor/ui/UserSettings.h"
#include "tests/e2e/EndToEndHelpers.h"
#include "tests/editor/ui/OutputFixture.h"

using lingua::editor::ui::CEditDlg;
using lingua::editor::ui::CLinguaDeskDlg;
using lingua::editor::ui::RevisionCommands;

namespace {

constexpr int kStrings = 12;
constexpr int kTranslated = 10;

QString English(int i)
{
    return QStringLiteral("Word %1").arg(i, 2, 10, QLatin1Char('0'));
}

QString Typed(int i)
{
    return QStringLiteral("Wort %1").arg(i, 2, 10, QLatin1Char('0'));
}

class KeyboardPass : public output_test::OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        lingua::editor::ui::UserSettings::SaveEditorPane(false); // as a new user has it
    }

    std::string LanguageFileBytes() const override
    {
        std::string strings;
        for (int i = 1; i <= kStrings; ++i)
            strings +=
                "<W" + std::to_string(i) + "><EN>" + English(i).toStdString() + "</EN></W" + std::to_string(i) + ">\n";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n"
               "<IDS_OPEN><EN>Open</EN><JPN>開く</JPN></IDS_OPEN>\n" +
               strings + "</Strings>\n";
    }

    // The action or shortcut bound to `keys`, fired.
    static void WindowKey(QWidget& window, const QKeySequence& keys)
    {
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->shortcut() == keys && action->isEnabled()) {
                action->trigger();
                return;
            }
        }
        for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
            if (shortcut->key() == keys && shortcut->isEnabled()) {
                emit shortcut->activated();
                return;
            }
        }
        ADD_FAILURE() << "no key " << keys.toString().toStdString();
    }

    // Alt+letter: the label that has the mnemonic gives its control the focus.
    static void Mnemonic(QWidget& window, QChar letter)
    {
        const QString marked = QStringLiteral("&") + letter;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() && label->text().contains(marked, Qt::CaseInsensitive)) {
                label->buddy()->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
        ADD_FAILURE() << "no mnemonic " << letter.toLatin1();
    }

    // Alt+T, then the item's letter.
    static void ToolsItem(QWidget& window, QChar letter)
    {
        const QString marked = QStringLiteral("&") + letter;
        auto* tools = window.findChild<QMenu*>(QStringLiteral("toolsMenu"));
        ASSERT_NE(tools, nullptr);
        for (QAction* action : tools->actions()) {
            if (action->text().contains(marked, Qt::CaseInsensitive)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no Tools item " << letter.toLatin1();
    }

    static void Type(QWidget& window, const QString& text)
    {
        ASSERT_NE(window.focusWidget(), nullptr);
        QTest::keyClicks(window.focusWidget(), text);
    }

    static void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(window.focusWidget(), nullptr);
        QTest::keyClick(window.focusWidget(), key, modifiers);
    }

    // Show: Untranslated, by Alt+H and the Down key.
    static void ShowUntranslated(CLinguaDeskDlg& window)
    {
        Mnemonic(window, QLatin1Char('h'));
        Press(window, Qt::Key_Down);
        ASSERT_EQ(window.ResultList()->rowCount(), kStrings);
    }

    // Ctrl+S, LinguaPatch to its end; then the file holds the ten texts and
    // the other two strings still have no translation.
    void SaveAndCheck(CLinguaDeskDlg& window)
    {
        RevisionCommands& commands = *window.RevisionCommands();
        QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
        WindowKey(window, QKeySequence::Save);
        ASSERT_TRUE(commands.IsReviserRunning());
        ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";
        const std::string file = ReadBytes(LanguageFile());
        for (int i = 1; i <= kStrings; ++i) {
            const bool translated = i <= kTranslated;
            EXPECT_EQ(file.find("<JPN>" + Typed(i).toStdString() + "</JPN>") != std::string::npos, translated)
                << i << "\n"
                << file;
        }
        EXPECT_FALSE(Catalogue().HasUnsavedRevisions());
    }
};

TEST_F(KeyboardPass, TenStringsInTheEditorPane)
{
    end_to_end::ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    CLinguaDeskDlg window(Context(), Folder());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ToolsItem(window, QLatin1Char('i')); // Editor pane
    ASSERT_TRUE(window.Pane()->isVisible());
    ShowUntranslated(window);
    if (HasFatalFailure())
        return;

    WindowKey(window, QKeySequence(Qt::Key_F8));
    for (int i = 1; i <= kTranslated; ++i) {
        ASSERT_EQ(window.ResultList()->Text(window.ResultList()->currentIndex().row(), 0), English(i));
        Type(window, Typed(i)); // the English standing in is selected: typing replaces it
        Press(window, Qt::Key_Return, Qt::ControlModifier);
    }
    EXPECT_EQ(Catalogue().Revisions().at("JPN").size(), static_cast<size_t>(kTranslated));
    SaveAndCheck(window);
}

TEST_F(KeyboardPass, TenStringsInTheEditDialog)
{
    end_to_end::ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    CLinguaDeskDlg window(Context(), Folder());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShowUntranslated(window);
    if (HasFatalFailure())
        return;

    // Each dialog F8 or Ctrl+Enter opens is answered once: a text and
    // Ctrl+Enter for the first ten, Escape for the one after.
    int answered = 0;
    QStringList seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CEditDlg*>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        seen << dialog->findChild<QWidget*>(QString::number(CEditDlg::IDC_ENGLISH))->property("plainText").toString();
        if (++answered > kTranslated) {
            Press(*dialog, Qt::Key_Escape);
            return;
        }
        Type(*dialog, Typed(answered));
        WindowKey(*dialog, QKeySequence(Qt::CTRL | Qt::Key_Return));
    });
    answer.start();
    WindowKey(window, QKeySequence(Qt::Key_F8));
    answer.stop();
    ASSERT_EQ(answered, kTranslated + 1);
    for (int i = 1; i <= kTranslated + 1; ++i)
        EXPECT_EQ(seen[i - 1], English(i));
    EXPECT_EQ(Catalogue().Revisions().at("JPN").size(), static_cast<size_t>(kTranslated));
    SaveAndCheck(window);
}

} // namespace
