// End to end: an edit made through the main window reaches the language file
// on disk through Save and a real LinguaPatch process.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/RevisionCommands.h"
#include "tests/editor_ui/OutputFixture.h"

using lingua::ui::RevisionCommands;
using output_test::OutputFixture;
using output_test::ReadBytes;

namespace {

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
void AnswerEditDialog(const QString& text)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto* dialog = qobject_cast<CEditDlg*>(QApplication::activeModalWidget());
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

class SaveEndToEnd : public OutputFixture {};

TEST_F(SaveEndToEnd, EditReachesTheLanguageFileThroughLinguaPatch)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    CLinguaDeskDlg window(Context(), Folder());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Search and edit as the user does.
    auto* search = window.findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("Open"));
    window.OnCommand(CLinguaDeskDlg::IDC_SEARCH);
    QTableWidget* list = window.ResultList();
    ASSERT_EQ(list->rowCount(), 1);
    AnswerEditDialog(QStringLiteral("開け"));
    const QRect cell = list->visualItemRect(list->item(0, 1));
    // a double click arrives after a press and release
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(list->item(0, 1)->text(), QStringLiteral("開け"));
    ASSERT_TRUE(Catalogue().HasUnsavedRevisions());

    RevisionCommands& commands = RevisionCommands::Of(&window, Context(), Folder());
    QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
    window.OnCommand(CLinguaDeskDlg::IDC_SAVE);
    ASSERT_TRUE(commands.IsReviserRunning());
    EXPECT_FALSE(window.isEnabled());
    EXPECT_TRUE(std::filesystem::exists(Folder() + "LinguaPatcher"));

    ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";

    const std::string file = ReadBytes(LanguageFile());
    EXPECT_NE(file.find("<JPN>開け</JPN>"), std::string::npos) << file;
    EXPECT_EQ(file.find("開く"), std::string::npos) << file;
    EXPECT_NE(file.find("<JPN>閉じる</JPN>"), std::string::npos) << file;
    EXPECT_FALSE(std::filesystem::exists(Folder() + "LinguaPatcher"));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(Catalogue().HasUnsavedRevisions());
}

} // namespace
