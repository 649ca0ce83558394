#pragma once
// A small LinguaDesk installation in a temporary folder, and an AppContext
// loaded from it the way start-up loads it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>

#include "editor/catalogue/AppContext.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ResultList.h"
#include "tests/support/ScratchFolder.h"

class QWidget;

namespace desk_test {

// System language ids of the fixture's languages.
std::uint16_t EnglishSystem();
std::uint16_t HebrewSystem();

class DeskFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the installation (folders are created).
    void Write(const std::string& relativePath, const std::string& content);
    void Remove(const std::string& relativePath);
    std::string Folder() const { return m_folder.Path(); }

    // Languages chosen for `systemLanguageId`, files scanned, entries of the
    // current language built. False when the string table is missing.
    bool Load(std::uint16_t systemLanguageId);

    lingua::editor::catalogue::AppContext& Context() { return *m_context; }

private:
    ScratchFolder m_folder;
    std::unique_ptr<lingua::editor::catalogue::AppContext> m_context;
};

// The fixture's installation under the main window, driven as a user drives it.
class MainWindowFixture : public DeskFixture {
protected:
    std::unique_ptr<lingua::editor::ui::CLinguaDeskDlg> Open(std::uint16_t system = EnglishSystem())
    {
        EXPECT_TRUE(Load(system));
        auto window = std::make_unique<lingua::editor::ui::CLinguaDeskDlg>(Context(), Folder());
        window->show();
        return window;
    }

    static void Search(lingua::editor::ui::CLinguaDeskDlg& window, const QString& text)
    {
        auto* edit = window.findChild<QLineEdit*>("1000");
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static QStringList Column(const lingua::editor::ui::CLinguaDeskDlg& window, int column)
    {
        QStringList texts;
        for (int row = 0; row < window.ResultList()->rowCount(); ++row)
            texts << window.ResultList()->Text(row, column);
        return texts;
    }
};

// Runs `action` as soon as the next modal dialog is open.
void WhenModalOpens(std::function<void(QWidget* dialog)> action);

} // namespace desk_test
