#pragma once
// A small LinguaDesk installation in a temporary folder, and an AppContext
// loaded from it the way start-up loads it. Message boxes and file dialogs
// are answered by their seams.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/catalogue/AppContext.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/editor/ui/MainWindowDriver.h"
#include "tests/support/ScratchFolder.h"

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
    DialogSeams m_seams;
    ScratchFolder m_folder;
    std::unique_ptr<lingua::editor::catalogue::AppContext> m_context;
};

// The fixture's installation under the main window, driven as a user drives it.
class MainWindowFixture : public DeskFixture, protected MainWindowDriver {
protected:
    std::unique_ptr<lingua::editor::ui::CLinguaDeskDlg> Open(std::uint16_t system = EnglishSystem())
    {
        EXPECT_TRUE(Load(system));
        auto window = std::make_unique<lingua::editor::ui::CLinguaDeskDlg>(Context(), Folder());
        window->show();
        return window;
    }
};

} // namespace desk_test
