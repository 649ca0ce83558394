#pragma once
// A small LinguaDesk installation in a temporary folder (string table,
// settings, one language file with English and Japanese, a folder list that
// names the installation itself) and an AppContext loaded from it. Message
// boxes and file dialogs are answered by their seams.

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/AppContext.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/support/ScratchFolder.h"

namespace output_test {

// The LinguaPatch program file of this build, read once: what the program
// hands LinguaDesk as the image every package starts with.
std::string_view BuiltPatchImage();

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // With a trailing '/', as the program folder is handed around.
    std::string Folder() const { return m_folder.Path(); }
    static constexpr const char* kLanguageFile = "app/lang/main.xml";
    std::string LanguageFile() const { return Folder() + kLanguageFile; }
    lingua::editor::catalogue::AppContext& Context() { return *m_context; }
    lingua::editor::catalogue::CTextCatalogue& Catalogue() { return m_context->catalogue; }

    // The bytes of the one language file; a test may give its own.
    virtual std::string LanguageFileBytes() const;

    // Records an edit in language `code` without touching the documents.
    void Record(const std::string& code, const std::string& english, const std::string& newText);

    // Texts of the message boxes shown so far.
    static std::vector<QString> Messages();
    // The UI string table's English text of `key`.
    static QString Text(const char* key);

private:
    desk_test::DialogSeams m_seams;
    ScratchFolder m_folder;
    std::unique_ptr<lingua::editor::catalogue::AppContext> m_context;
};

} // namespace output_test
