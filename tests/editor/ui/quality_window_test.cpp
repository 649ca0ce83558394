// The quality checks through the main window: glossary files chosen per
// installation and per user, an import preview's warnings from the same
// services as the edit dialog, and an edit from the quality review.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "editor/ui/ExchangeCommands.h"
#include "editor/ui/ExchangeExportDlg.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/GlossaryFilesDlg.h"
#include "editor/ui/ImportPreviewDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/QualityFileCommands.h"
#include "editor/ui/QualityView.h"
#include "editor/ui/UserSettings.h"
#include "tests/editor/ui/DeskFixture.h"
#include "tests/support/ui/ModalDialog.h"

using namespace lingua::editor::ui;

namespace desk_test {
namespace {

// Each test opens the main window through MainWindowFixture and drives it by its commands; m_files
// holds the glossary and exchange files a test writes outside the folder that Write fills, and
// TearDown clears both glossary choices before the fixture's own teardown so a choice made in one
// test does not reach the next.
class QualityWindowTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        UserSettings::SetInstallationGlossary(Folder(), QString());
        UserSettings::SetUserGlossary(QString());
        MainWindowFixture::TearDown();
    }

    // The text of the newest recorded message box, or an empty string when none was recorded, so a
    // test with no box fails on its comparison instead of calling back() on an empty list.
    static std::string LastMessage()
    {
        const auto& recorded = MessageBoxes::Recorded();
        return recorded.empty() ? std::string() : recorded.back().text.toStdString();
    }

    // Runs Tools › Glossary files with the dialog answered by `answer`.
    static void ChooseGlossaries(CLinguaDeskDlg& window, const std::function<void(GlossaryFilesDlg*)>& answer)
    {
        // The handler is registered before the command fires because the command opens the dialog
        // modally; after `answer` sets the controls, accept() confirms them, and the tests then
        // read the outcome back from UserSettings.
        test_ui::WhenModalOpens<GlossaryFilesDlg>(
            [answer](GlossaryFilesDlg* dialog) {
                answer(dialog);
                dialog->accept();
            },
            &window);
        Command(window, QualityFileCommands::ID_GLOSSARY_FILES)->trigger();
    }

    ScratchFolder m_files;
};

TEST_F(QualityWindowTest, GlossaryFilesAreChosenAndTheirProblemsToldOnce)
{
    // One agreed term in the installation folder; the chosen file below replaces it, so this row
    // is counted only once the choice is cleared at the end.
    Write("LinguaDesk-glossary.csv", "en,de\nOK button,OK-Knopf\n"); // the usual place
    auto window = Open();
    const std::string chosen = m_files.Write("terms.csv", "en,de\nOpen,Öffnen\nSave,Speichern,extra\nClose,Zu\n");
    // Never written, so the user glossary names a file that does not exist.
    const std::string missing = m_files.Path() + "gone.tbx";
    // The file dialog that the installation Browse button opens answers with the chosen file's
    // path.
    FileDialogs::SetNextFileName(QString::fromStdString(chosen));
    ChooseGlossaries(*window, [&missing](GlossaryFilesDlg* dialog) {
        test_ui::FindControl<QPushButton>(*dialog, GlossaryFilesDlg::IDC_INSTALLATION_BROWSE)->click();
        test_ui::FindControl<QLineEdit>(*dialog, GlossaryFilesDlg::IDC_USER_GLOSSARY)
            ->setText(QString::fromStdString(missing));
    });
    EXPECT_EQ(UserSettings::InstallationGlossary(Folder()).toStdString(), chosen);
    EXPECT_EQ(UserSettings::UserGlossary().toStdString(), missing);
    // The chosen file stands in for the usual one: its good rows are read,
    // the bad row and the missing file are named.
    EXPECT_EQ(Context().quality.Terms().Size(), 2u);
    // Both problems are expected in the same last message box, so each find searches that one
    // text.
    const std::string told = LastMessage();
    EXPECT_NE(told.find(chosen + ": line 3: 3 fields, the header has 2 (skipped)"), std::string::npos) << told;
    EXPECT_NE(told.find(missing + ": the file does not exist"), std::string::npos) << told;

    // The boxes so far are counted so that the search and the edit dialog can be shown to add none
    // for problems already reported.
    const size_t boxes = MessageBoxes::Recorded().size();
    Search(*window, QStringLiteral("Open"));
    AnswerEdit(QString(), nullptr, nullptr, window.get());
    // The double-click opens the edit dialog for the first row of the search, which AnswerEdit
    // prepared above.
    DoubleClickRow(*window, 0);
    EXPECT_EQ(MessageBoxes::Recorded().size(), boxes); // told once, not at every edit

    ChooseGlossaries(*window, [](GlossaryFilesDlg* dialog) {
        test_ui::FindControl<QLineEdit>(*dialog, GlossaryFilesDlg::IDC_INSTALLATION_GLOSSARY)->clear();
        test_ui::FindControl<QLineEdit>(*dialog, GlossaryFilesDlg::IDC_USER_GLOSSARY)->clear();
    });
    EXPECT_TRUE(UserSettings::InstallationGlossary(Folder()).isEmpty());
    EXPECT_TRUE(UserSettings::UserGlossary().isEmpty());
    // With both paths empty, the usual file in the installation folder is read again, and its
    // single row gives one term.
    EXPECT_EQ(LastMessage(), "Agreed terms read: 1"); // the usual place again
}

TEST_F(QualityWindowTest, TheImportPreviewWarnsAboutAgreedTerms)
{
    Write("LinguaDesk-glossary.csv", "en,de\nOK button,OK-Knopf\n");
    auto window = Open();
    const std::string path = m_files.Path() + "DE.po";
    FileDialogs::SetNextFileName(QString::fromStdString(path));
    // Exporting first produces a PO file whose msgstr for OK button matches the agreed term
    // OK-Knopf.
    test_ui::WhenModalOpens<ExchangeExportDlg>([](ExchangeExportDlg* dialog) { dialog->accept(); }, window.get());
    Command(*window, ExchangeCommands::ID_EXPORT_PO)->trigger();
    std::string po = m_files.Read("DE.po");
    const std::string from = "msgstr \"OK-Knopf\"";
    // Asserted so the replace below never runs with npos; the new text makes the translation
    // differ from the agreed term.
    ASSERT_NE(po.find(from), std::string::npos) << po;
    po.replace(po.find(from), from.size(), "msgstr \"OK-Taste\"");
    m_files.Write("DE.po", po);

    // The import reads back the same edited file.
    FileDialogs::SetNextFileName(QString::fromStdString(path));
    QString remarks;
    test_ui::WhenModalOpens<ImportPreviewDlg>(
        [&remarks](ImportPreviewDlg* dialog) {
            QTableWidget* items = dialog->Items();
            // Only the OK button row is read; if the preview has no such row, remarks stays empty
            // and the check below fails.
            for (int row = 0; row < items->rowCount(); ++row)
                if (items->item(row, ImportPreviewDlg::EnglishColumn)->text() == QStringLiteral("OK button"))
                    remarks = items->item(row, ImportPreviewDlg::RemarksColumn)->text();
            // Rejected, so nothing is imported; only the preview's remarks matter.
            dialog->reject();
        },
        window.get());
    Command(*window, ExchangeCommands::ID_IMPORT)->trigger();
    EXPECT_TRUE(remarks.contains(QStringLiteral("Agreed terms (glossary)"))) << remarks.toStdString();
}

TEST_F(QualityWindowTest, TheReviewEditsTheStringDoubleClickedAndChecksItAgain)
{
    auto window = Open();
    // The search is set first so that the end of the test can show the review leaves the main
    // list's search text alone.
    Search(*window, QStringLiteral("zz"));
    QString englishSeen;
    QString translationSeen;
    QStringList before;
    QStringList after;
    test_ui::WhenModalOpens<QualityView>(
        [&](QualityView* view) {
            view->WaitForSweep();
            QTableWidget* table = view->Table();
            // Stays -1 when no Open row translated as Y is listed; then no edit runs and the
            // checks on englishSeen fail.
            int open = -1;
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString english = table->item(row, QualityView::EnglishColumn)->text();
                before << english;
                if (english == QStringLiteral("Open") &&
                    table->item(row, QualityView::TranslationColumn)->text() == QStringLiteral("Y"))
                    open = row;
            }
            if (open >= 0) {
                // The edit dialog is answered with X and reports the English and translation it
                // showed, which tells which of the Open rows it opened.
                AnswerEdit(QStringLiteral("X"), &englishSeen, &translationSeen, view);
                view->OpenRow(open);
            }
            // Read after the edit, so the rows reflect the recheck that the assertions below
            // inspect.
            for (int row = 0; row < table->rowCount(); ++row)
                after << table->item(row, QualityView::EnglishColumn)->text();
            view->accept();
        },
        window.get());
    Command(*window, CLinguaDeskDlg::ID_QUALITY_VIEW)->trigger();

    ASSERT_TRUE(before.contains(QStringLiteral("Open"))) << before.join(',').toStdString();
    // The dialog showed that very string, not the first of its English.
    EXPECT_EQ(englishSeen, QStringLiteral("Open"));
    EXPECT_EQ(translationSeen, QStringLiteral("Y"));
    // Every "Open" reads X now: none is inconsistent any more.
    EXPECT_FALSE(after.contains(QStringLiteral("Open"))) << after.join(',').toStdString();
    // Only the Open rows leave: if the rows before were Open, Open and Close, the rows after are
    // just Close.
    EXPECT_EQ(after.size(), before.size() - before.count(QStringLiteral("Open")));
    // The main list kept its search.
    EXPECT_EQ(test_ui::FindControl<QLineEdit>(*window, CLinguaDeskDlg::IDC_SEARCH_TEXT)->text(), QStringLiteral("zz"));
    // A single pending edit is recorded, keyed by the English text Open with the new text X, not
    // one per Open row.
    const auto edits = Context().catalogue.PendingEdits();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].english, "Open");
    EXPECT_EQ(edits[0].newText, "X");
}

// A pending edit is the text the review checks, also where the string has
// no element for the language yet.
TEST_F(QualityWindowTest, TheReviewChecksPendingEditsAsTheTextsTheyMake)
{
    // Q1's Quit now has no DE element, while Q2's Exit now already translates as Beenden, the text
    // the edit gives Quit now.
    Write("more/quit.xml", "<Strings><Q1><EN>Quit now</EN></Q1><Q2><EN>Exit now</EN><DE>Beenden</DE></Q2></Strings>");
    auto window = Open();
    EditRow(*window, QStringLiteral("Quit now"), 0, QStringLiteral("Beenden"));
    // The edit is pending under DE before the review opens, even though Quit now has no DE element
    // in the file.
    ASSERT_EQ(Context().catalogue.Revisions().at("DE").at("Quit now"), "Beenden");
    QStringList listed;
    test_ui::WhenModalOpens<QualityView>(
        [&listed](QualityView* view) {
            view->WaitForSweep();
            QTableWidget* table = view->Table();
            for (int row = 0; row < table->rowCount(); ++row)
                listed << table->item(row, QualityView::EnglishColumn)->text() + QLatin1Char('=') +
                              table->item(row, QualityView::TranslationColumn)->text();
            view->accept();
        },
        window.get());
    Command(*window, CLinguaDeskDlg::ID_QUALITY_VIEW)->trigger();
    // the edited row, with the translation Exit now has already
    EXPECT_TRUE(listed.contains(QStringLiteral("Quit now=Beenden"))) << listed.join(',').toStdString();
}

} // namespace
} // namespace desk_test
