#pragma once
// A small LinguaDesk installation in a temporary folder, and an AppContext
// loaded from it the way start-up loads it.

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

#include "editor/catalogue/AppContext.h"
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

    AppContext& Context() { return *m_context; }

private:
    ScratchFolder m_folder;
    std::unique_ptr<AppContext> m_context;
};

// Runs `action` as soon as the next modal dialog is open.
void WhenModalOpens(std::function<void(QWidget* dialog)> action);

} // namespace desk_test
