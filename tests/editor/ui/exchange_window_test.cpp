// Tools › Export › XLIFF… and PO…, Tools › Import… through the main window.

#include <QAction>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>

#include "editor/ui/EditObserverAdapter.h"
#include "editor/ui/ExchangeCommands.h"
#include "editor/ui/ExchangeExportDlg.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/ImportPreviewDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "tests/editor/ui/DeskFixture.h"
#include "tests/support/InstallationFiles.h"
#include "tests/support/ui/ModalDialog.h"

using namespace lingua::editor::ui;

namespace desk_test {
namespace {

// Main-window tests of the exchange commands; m_out is their own scratch folder for exported and
// imported files, kept apart from the installation.
class ExchangeWindowTest : public MainWindowFixture {
protected:
    // Runs `id` with the export dialog answered by `answer`.
    void Export(CLinguaDeskDlg& window, int id, const std::function<void(ExchangeExportDlg*)>& answer)
    {
        // The handler is registered before the command runs, because the command opens the dialog
        // modally and control returns only after it closes. After answer, the dialog is always
        // accepted.
        test_ui::WhenModalOpens<ExchangeExportDlg>(
            [answer](ExchangeExportDlg* dialog) {
                answer(dialog);
                dialog->accept();
            },
            &window);
        Command(window, id)->trigger();
    }

    std::string LastMessage() const
    {
        const auto& recorded = MessageBoxes::Recorded();
        // Empty when no box has been shown.
        return recorded.empty() ? std::string() : recorded.back().text.toStdString();
    }

    ScratchFolder m_out;
};

TEST_F(ExchangeWindowTest, APoGoesOutAndOneChangedTextComesBackAsAPendingEdit)
{
    auto window = Open();
    const std::string path = m_out.Path() + "DE.po";
    // The save dialog's answer; the name it was offered, DE.po, is checked after the export.
    FileDialogs::SetNextFileName(QString::fromStdString(path));
    Export(*window, ExchangeCommands::ID_EXPORT_PO, [](ExchangeExportDlg*) {});
    EXPECT_EQ(FileDialogs::LastProposedName(), QStringLiteral("DE.po"));
    // The confirmation must name the written path.
    EXPECT_NE(LastMessage().find(path), std::string::npos) << LastMessage();

    std::string po = ReadBytes(path);
    const std::string from = "msgstr \"OK-Knopf\"";
    ASSERT_NE(po.find(from), std::string::npos) << po;
    // Only the first occurrence changes, so exactly one text differs when the file comes back.
    po.replace(po.find(from), from.size(), "msgstr \"OK-Taste\"");
    m_out.Write("DE.po", po);

    Search(*window, QStringLiteral("OK"));
    FileDialogs::SetNextFileName(QString::fromStdString(path));
    QStringList statuses;
    // Reads every row's status before accepting, so the statuses are those the preview first
    // shows.
    test_ui::WhenModalOpens<ImportPreviewDlg>(
        [&statuses](ImportPreviewDlg* dialog) {
            for (int row = 0; row < dialog->Items()->rowCount(); ++row)
                statuses << dialog->Items()->item(row, ImportPreviewDlg::StatusColumn)->text();
            dialog->AcceptButton()->click();
        },
        window.get());
    std::vector<lingua::editor::session::EditSource> sources;
    // Registered before the import runs and kept alive to the end, so every edit outcome is
    // counted; the test expects a single Import source.
    lingua::editor::ui::EditObserverAdapter told(
        window->Session(),
        [&sources](const lingua::editor::session::EditOutcome& outcome) { sources.push_back(outcome.source); });
    Command(*window, ExchangeCommands::ID_IMPORT)->trigger();
    EXPECT_EQ(sources, std::vector<lingua::editor::session::EditSource>{lingua::editor::session::EditSource::Import});

    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.front(), QStringLiteral("Changed")); // what would change comes first
    EXPECT_EQ(statuses.count(QStringLiteral("Changed")), 1) << statuses.join(',').toStdString();
    EXPECT_EQ(statuses.count(QStringLiteral("No translation")), 1);
    const auto edits = Context().catalogue.PendingEdits();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].english, "OK button");
    EXPECT_EQ(edits[0].newText, "OK-Taste");
    // The list shows the edit at once.
    EXPECT_TRUE(Column(*window, 1).contains(QStringLiteral("OK-Taste")));
}

// Two translations of one English: nothing goes in until the translator
// chose one in the preview.
TEST_F(ExchangeWindowTest, OfTwoTranslationsOfOneEnglishTheChosenOneGoesIn)
{
    auto window = Open();
    const std::string path =
        m_out.Write("two.xlf",
                    "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n"
                    "<file original=\"x\" source-language=\"en\" target-language=\"DE\" datatype=\"plaintext\"><body>\n"
                    "<trans-unit id=\"a\"><source>OK button</source><target>OK-Taste</target></trans-unit>\n"
                    "<trans-unit id=\"b\"><source>OK button</source><target>OK-Schalter</target></trans-unit>\n"
                    "</body></file></xliff>\n");
    // The first pass rejects the preview and the second chooses OK-Schalter; the single pending
    // edit at the end shows that the rejected pass added nothing.
    for (const bool choose : {false, true}) {
        FileDialogs::SetNextFileName(QString::fromStdString(path));
        QStringList statuses;
        test_ui::WhenModalOpens<ImportPreviewDlg>(
            [&statuses, choose](ImportPreviewDlg* dialog) {
                QTableWidget* items = dialog->Items();
                for (int row = 0; row < items->rowCount(); ++row)
                    statuses << items->item(row, ImportPreviewDlg::StatusColumn)->text();
                // With two translations of one English in conflict, Accept stays disabled until
                // one is chosen.
                EXPECT_FALSE(dialog->AcceptButton()->isEnabled());
                if (choose) {
                    for (int row = 0; row < items->rowCount(); ++row)
                        if (items->item(row, ImportPreviewDlg::ImportedColumn)->text() == QStringLiteral("OK-Schalter"))
                            items->setCurrentCell(row, 0);
                    ASSERT_TRUE(dialog->ChooseButton()->isEnabled());
                    dialog->ChooseButton()->click();
                    // Once a row is chosen, Choose is disabled again and Accept becomes enabled.
                    EXPECT_FALSE(dialog->ChooseButton()->isEnabled());
                    ASSERT_TRUE(dialog->AcceptButton()->isEnabled());
                    dialog->AcceptButton()->click();
                } else {
                    dialog->reject();
                }
            },
            window.get());
        Command(*window, ExchangeCommands::ID_IMPORT)->trigger();
        // Both rows report Conflict in either pass, since the statuses are read before any choice.
        EXPECT_EQ(statuses, (QStringList{QStringLiteral("Conflict"), QStringLiteral("Conflict")}));
    }
    const auto edits = Context().catalogue.PendingEdits();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].english, "OK button");
    EXPECT_EQ(edits[0].newText, "OK-Schalter");
}

TEST_F(ExchangeWindowTest, SeveralLanguagesGoOutAsXliffOneFileEachInAFolder)
{
    auto window = Open();
    // The folder dialog's answer; each checked language becomes one file in it.
    FileDialogs::SetNextFolder(QString::fromStdString(m_out.Root()));
    Export(*window, ExchangeCommands::ID_EXPORT_XLIFF, [](ExchangeExportDlg* dialog) {
        auto* languages = test_ui::FindControl<QListWidget>(*dialog, ExchangeExportDlg::IDC_LANGUAGES);
        for (int i = 0; i < languages->count(); ++i)
            languages->item(i)->setCheckState(Qt::Checked);
        test_ui::FindControl<QRadioButton>(*dialog, ExchangeExportDlg::IDC_CURRENT_FILTER)->setChecked(true);
    });
    // Named as other tools name languages: by the BCP 47 tag of the language list's locale id.
    for (const auto& [code, tag] : {std::pair{"DE", "de-DE"}, {"EN", "en-US"}, {"HE", "he"}}) {
        // Files are named by code, e.g. HE.xlf, while their target-language attribute carries the
        // tag, "he".
        const std::string xml = m_out.Read(std::string(code) + ".xlf");
        EXPECT_NE(xml.find(std::string("target-language=\"") + tag + "\""), std::string::npos) << code;
    }
}

// A language code of LinguaDesk.ini names a file in the chosen folder and no other place.
TEST_F(ExchangeWindowTest, ACodeThatIsNoFileNameWritesNothing)
{
    // Replaces the installation's LinguaDesk.ini before the window opens, so its languages include
    // the code "../odd".
    Write("LinguaDesk.ini",
          installation::LanguageSettings({{"German", "DE,7,0,0"}, {"Odd", "../odd,9,0,0"}}, "[CONFIG]\nLANG=DE\n"));
    auto window = Open();
    FileDialogs::SetNextFolder(QString::fromStdString(m_out.Path() + "inner"));
    // The chosen folder, inner, is one level down, so "../odd.po" from there would be m_out's own
    // odd.po, which must not exist.
    std::filesystem::create_directory(m_out.Path() + "inner");
    Export(*window, ExchangeCommands::ID_EXPORT_PO, [](ExchangeExportDlg* dialog) {
        auto* languages = test_ui::FindControl<QListWidget>(*dialog, ExchangeExportDlg::IDC_LANGUAGES);
        for (int i = 0; i < languages->count(); ++i)
            languages->item(i)->setCheckState(Qt::Checked);
    });
    EXPECT_TRUE(std::filesystem::exists(m_out.Path() + "inner/DE.po"));
    EXPECT_FALSE(std::filesystem::exists(m_out.Path() + "odd.po"));
    // The message must name the refused code.
    EXPECT_NE(LastMessage().find("../odd"), std::string::npos) << LastMessage();
}

TEST_F(ExchangeWindowTest, ABadFileIsRefusedWithItsLineAndNoPreview)
{
    auto window = Open();
    const std::string path =
        m_out.Write("bad.po", "msgid \"\"\nmsgstr \"Language: DE\\n\"\n\nmsgid \"OK button\nmsgstr \"x\"\n");
    FileDialogs::SetNextFileName(QString::fromStdString(path));
    bool previewed = false;
    // previewed stays false only if the preview never opens.
    test_ui::WhenModalOpens<ImportPreviewDlg>(
        [&previewed](ImportPreviewDlg* dialog) {
            previewed = true;
            dialog->reject();
        },
        window.get());
    Command(*window, ExchangeCommands::ID_IMPORT)->trigger();
    EXPECT_FALSE(previewed);
    EXPECT_NE(LastMessage().find("nothing has changed"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("line 5"), std::string::npos) << LastMessage();
    // A refused file leaves the catalogue with no pending edits.
    EXPECT_TRUE(Context().catalogue.PendingEdits().empty());
}

TEST_F(ExchangeWindowTest, TheDialogsAreMirroredForARightToLeftInterface)
{
    // Opened on a Hebrew system; the export dialog only reports its direction and is then
    // rejected.
    auto window = Open(HebrewSystem());
    bool mirrored = false;
    test_ui::WhenModalOpens<ExchangeExportDlg>(
        [&mirrored](ExchangeExportDlg* dialog) {
            mirrored = dialog->isRightToLeft();
            dialog->reject();
        },
        window.get());
    Command(*window, ExchangeCommands::ID_EXPORT_PO)->trigger();
    EXPECT_TRUE(mirrored);

    lingua::editor::exchange::ImportPreview preview;
    // Built directly with an empty preview: it takes its mirroring from the context's
    // uiRightToLeft, set by the Hebrew system, and offers nothing to accept.
    ImportPreviewDlg dialog(Context().uiStringTable.get(), Context().uiRightToLeft, preview);
    EXPECT_TRUE(dialog.isRightToLeft());
    EXPECT_FALSE(dialog.AcceptButton()->isEnabled()); // nothing to take
}

} // namespace
} // namespace desk_test
