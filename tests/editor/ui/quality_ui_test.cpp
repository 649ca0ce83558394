// The quality checks in LinguaDesk's windows on the offscreen platform:
// misspelled words underlined as typed, suggestions and "Add to dictionary",
// glossary terms marked in the English, the quality view and its export.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <string>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/catalogue/UserWordList.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/EditQuality.h"
#include "editor/ui/GlossaryFilesDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/QualityView.h"
#include "editor/ui/UserWordsDlg.h"
#include "editor/ui/WarningsPanel.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ModalDialog.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

namespace {

// Fixture: a five-word dictionary for language XX, a one-term glossary and a user-words path in a
// scratch folder; Prepare turns them into check services against an empty catalogue, and both
// spelling and glossary must exist for any test to run.
class QualityUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The .aff names the encoding and the TRY letters, which Hunspell uses to build
        // suggestions.
        m_folder.Write("xx.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        // As in any Hunspell .dic, the first line is the word count: five words follow.
        m_folder.Write("xx.dic", "5\nopen\nthe\nfile\nclose\nsave\n");
        // The header row names the column languages; the only term is "file".
        m_folder.Write("glossary.csv", "en,xx\nfile,Datei\n");
        QualitySettings settings;
        settings.dictionaryChoice = m_folder.Path() + "xx.aff";
        settings.userWordsPath = m_folder.Path() + "words.txt";
        settings.glossaries = {{m_folder.Path() + "glossary.csv", true}};
        m_language.code = u"XX";
        m_services = m_quality.Prepare(m_language, settings, m_catalogue);
        ASSERT_NE(m_services.spelling, nullptr);
        ASSERT_NE(m_services.glossary, nullptr);
    }

    // Ranges of `block` shown with `style`, as "start+length".
    static std::vector<std::string> Marked(const QTextBlock& block, QTextCharFormat::UnderlineStyle style)
    {
        std::vector<std::string> ranges;
        // Only layout format ranges are read, which is where the dialog's marks are placed; start
        // and length are in characters, so "Öpen" is 0+4.
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == style)
                ranges.push_back(std::to_string(range.start) + "+" + std::to_string(range.length));
        return ranges;
    }

    std::unique_ptr<CEditDlg> Dialog(const QString& english, const QString& translation)
    {
        // The dialog is shown before it is returned, so tests read laid-out text with its marks
        // already set.
        auto dialog = std::make_unique<CEditDlg>(false);
        dialog->SetEnglishText(english);
        dialog->SetTranslation(translation);
        AddQualityMarks(*dialog, nullptr, m_quality, m_services);
        dialog->show();
        return dialog;
    }

    static QPlainTextEdit* Edit(const CEditDlg& dialog, int id)
    {
        // The controls are found by an object name equal to their numeric id.
        return dialog.findChild<QPlainTextEdit*>(QString::number(id));
    }

    ScratchFolder m_folder;
    LanguageInfo m_language;
    CTextCatalogue m_catalogue;
    QualityContext m_quality;
    CheckServices m_services;
};

TEST_F(QualityUi, UnderlinesMisspelledWordsAsTheTranslatorTypes)
{
    auto dialog = Dialog("Open the file", "Öpen teh file %s <b>\\n");
    QPlainTextEdit* translation = Edit(*dialog, CEditDlg::IDC_TRANSLATION);
    ASSERT_NE(translation, nullptr);
    // "Öpen" (0+4) and "teh" (5+3) are marked; "%s", "<b>" and "\n" are not, so placeholders, tags
    // and escapes are not checked as words.
    EXPECT_EQ(Marked(translation->document()->firstBlock(), QTextCharFormat::SpellCheckUnderline),
              (std::vector<std::string>{"0+4", "5+3"})); // "Öpen" counts one character for Ö
    translation->setPlainText("&Open the fi&le");
    // Accelerator ampersands are skipped, so "fi&le" reads as "file" and nothing is marked.
    EXPECT_TRUE(Marked(translation->document()->firstBlock(), QTextCharFormat::SpellCheckUnderline).empty());
}

TEST_F(QualityUi, SuggestionsReplaceTheWordAndAddedWordsAreKept)
{
    auto dialog = Dialog("Open the file", "Open the flie");
    QPlainTextEdit* translation = Edit(*dialog, CEditDlg::IDC_TRANSLATION);
    QTextCursor cursor(translation->document());
    // In "Open the flie" the misspelled word spans 9 to 12; position 10 lies inside it.
    cursor.setPosition(10);
    const QPoint onWord = translation->cursorRect(cursor).center();

    QMenu menu;
    AddSpellingActions(menu, *translation, onWord, nullptr, m_quality, *m_services.spelling, nullptr);
    QAction* file = nullptr;
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String("suggestion") && action->text() == QLatin1String("file"))
            file = action;
    ASSERT_NE(file, nullptr);
    // Triggering the suggestion replaces only that word.
    file->trigger();
    EXPECT_EQ(translation->toPlainText(), QStringLiteral("Open the file"));

    translation->setPlainText("Open Veltrix");
    // Position 7 lies inside "Veltrix" (5 to 11).
    cursor.setPosition(7);
    QMenu second;
    AddSpellingActions(second, *translation, translation->cursorRect(cursor).center(), nullptr, m_quality,
                       *m_services.spelling, nullptr);
    QAction* add = second.findChild<QAction*>(QStringLiteral("addToDictionary"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    // Adding the word writes it to words.txt, and the speller accepts it at once, with no reload.
    EXPECT_EQ(ReadUserWords(m_folder.Path() + "words.txt"), std::set<std::string>{"Veltrix"});
    EXPECT_TRUE(m_services.spelling->Misspelled("Veltrix").empty());

    QMenu onCorrectWord;
    // Position 1 lies in "Open", a known word: the menu gets no actions at all, not even "Add to
    // dictionary".
    cursor.setPosition(1);
    AddSpellingActions(onCorrectWord, *translation, translation->cursorRect(cursor).center(), nullptr, m_quality,
                       *m_services.spelling, nullptr);
    EXPECT_TRUE(onCorrectWord.actions().isEmpty());
}

TEST_F(QualityUi, MarksGlossaryTermsInTheEnglish)
{
    auto dialog = Dialog("Open the file, files", "Die Datei öffnen");
    QPlainTextEdit* english = Edit(*dialog, CEditDlg::IDC_ENGLISH);
    // "file" at 9+4 is marked, but not "files" at 15, so glossary terms match whole words only.
    EXPECT_EQ(Marked(english->document()->firstBlock(), QTextCharFormat::DotLine), std::vector<std::string>{"9+4"});
}

TEST_F(QualityUi, WarningsPanelUsesTheServicesAndShowsTheNotice)
{
    CEditDlg dialog(false);
    dialog.SetEnglishText("Open the file");
    dialog.SetTranslation("Open the flie");
    // Only spelling and glossary are asked for; the notice text is shown as given.
    dialog.AddWarningsAndGoOnKey(KindBit(CheckKind::Spelling) | KindBit(CheckKind::GlossaryTerms), &m_services,
                                 QStringLiteral("No dictionary for Japanese"));
    dialog.show();
    auto* panel = dialog.findChild<WarningsPanel*>();
    ASSERT_NE(panel, nullptr);
    // One line per kind: the spelling finding "flie" and a glossary finding.
    EXPECT_EQ(panel->Shown().size(), 2);
    EXPECT_TRUE(panel->Shown()[0].startsWith(QStringLiteral("Spelling: flie"))) << panel->Shown()[0].toStdString();
    EXPECT_TRUE(panel->Shown()[1].startsWith(QStringLiteral("Agreed terms (glossary): ")))
        << panel->Shown()[1].toStdString();
    auto* notice = dialog.findChild<QLabel*>(QStringLiteral("qualityNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("No dictionary for Japanese"));
}

TEST_F(QualityUi, QualityViewListsFiltersOpensAndExports)
{
    const std::vector<std::string> texts = {"Copy %1", "Save", "Open the file", "Open the flie", "Close", "Close"};
    std::vector<TextEntry> entries;
    for (size_t i = 0; i < texts.size(); i += 2)
        entries.push_back({texts[i], texts[i + 1], i == 2 ? "IDS_2" : "IDS_OTHER", 0, i});
    std::string opened;
    QualityView view(nullptr, entries, m_services, KindBit(CheckKind::QtPlaceholders) | KindBit(CheckKind::Spelling),
                     [&](const TextEntry& entry) -> std::optional<std::string> {
                         opened = std::string(entry.english);
                         return std::nullopt;
                     });
    view.WaitForSweep();
    EXPECT_FALSE(view.Cancelled());
    QTableWidget* table = view.Table();
    // "Copy %1" against "Save" lacks its placeholder and "flie" is misspelled; "Close" against
    // "Close" finds nothing, so there are two rows.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, QualityView::KindColumn)->text(), QStringLiteral("Numbered placeholders (%1 to %99)"));
    EXPECT_EQ(table->item(1, QualityView::DifferenceColumn)->text(), QStringLiteral("flie"));

    QComboBox* filter = view.KindFilter();
    // The filter's entries are "all kinds" at index 0, then one per kind with findings; index 2 is
    // spelling, which leaves only the "flie" row.
    ASSERT_EQ(filter->count(), 3); // all kinds, and the two kinds with findings
    filter->setCurrentIndex(2);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, QualityView::EnglishColumn)->text(), QStringLiteral("Open the file"));

    // The callback gets the row's entry; returning nullopt means nothing was changed.
    emit table->cellDoubleClicked(0, QualityView::TranslationColumn);
    EXPECT_EQ(opened, "Open the file");

    QString reason;
    ASSERT_TRUE(view.ExportTo(QString::fromStdString(m_folder.Path() + "findings.csv"), reason))
        << reason.toStdString();
    const std::string csv = m_folder.Read("findings.csv");
    // rfind from position 0 tests that the file starts with the header; lines end in CRLF and
    // fields are quoted.
    EXPECT_EQ(csv.rfind("kind,string,english,translation,difference\r\n", 0), 0u);
    EXPECT_NE(csv.find("\"Spelling\",\"IDS_2\",\"Open the file\",\"Open the flie\",\"flie\""), std::string::npos);
    // A folder that does not exist makes the export fail and fill in a reason.
    EXPECT_FALSE(view.ExportTo(QString::fromStdString(m_folder.Path() + "no/such/folder.csv"), reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(QualityUi, AnEditFromTheViewChecksThatStringAgainWithoutASweep)
{
    const std::vector<std::string> texts = {"Copy %1", "Kopieren", "Save %1", "Sichern", "Copy %1", "Kopieren %1"};
    const std::vector<std::string> ids = {"IDS_0", "IDS_2", "IDS_4"};
    std::vector<TextEntry> entries;
    for (size_t i = 0; i < texts.size(); i += 2)
        entries.push_back({texts[i], texts[i + 1], ids[i / 2], 0, i});
    std::vector<std::string> opened;
    std::optional<std::string> answer;
    QualityView view(nullptr, entries, m_services, KindBit(CheckKind::QtPlaceholders), [&](const TextEntry& entry) {
        opened.push_back(std::string(entry.stringId));
        return answer;
    });
    view.WaitForSweep();
    QTableWidget* table = view.Table();
    const auto listed = [table] {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, QualityView::EnglishColumn)->text() + QStringLiteral("=") +
                        table->item(row, QualityView::TranslationColumn)->text();
        return rows;
    };
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("Copy %1=Kopieren"), QStringLiteral("Save %1=Sichern")}));

    // With answer still empty, the callback is called but changes nothing.
    view.OpenRow(1); // cancelled: nothing changes
    EXPECT_EQ(opened, std::vector<std::string>{"IDS_2"});
    EXPECT_FALSE(view.Edited());
    EXPECT_EQ(listed().size(), 2);

    // "%1 sichern" keeps the placeholder, so IDS_2 leaves the list and the count under "All kinds"
    // drops to 1.
    answer = "%1 sichern"; // mended: the string leaves the list
    view.OpenRow(1);
    EXPECT_EQ(opened.back(), "IDS_2");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Copy %1=Kopieren")});
    EXPECT_EQ(view.KindFilter()->itemText(0), QStringLiteral("All kinds (1)"));

    // IDS_4 shares the English "Copy %1", so the edit changes it too; neither "Kopie" has "%1",
    // and both are listed again with no new sweep.
    answer = "Kopie"; // the edit reached every string of this English: both are checked again
    view.OpenRow(0);
    EXPECT_EQ(opened.back(), "IDS_0");
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Copy %1=Kopie"), QStringLiteral("Copy %1=Kopie")}));
    EXPECT_TRUE(view.Edited());
    QString reason;
    ASSERT_TRUE(view.ExportTo(QString::fromStdString(m_folder.Path() + "after.csv"), reason));
    // The export shows IDS_4, which had no finding before the edit.
    EXPECT_NE(m_folder.Read("after.csv").find("\"IDS_4\",\"Copy %1\",\"Kopie\""), std::string::npos);
}

TEST_F(QualityUi, YourWordsAreSeenRemovedAndAddedAndWrittenWhole)
{
    desk_test::DialogSeams seams;
    const std::string path = m_folder.Write("words.txt", "Veltrix\nZorbel\n");
    // Reloading picks up the written file, so "Veltrix" is accepted before the dialog opens.
    m_quality.ReloadUserWords();
    ASSERT_TRUE(m_services.spelling->Misspelled("Veltrix").empty());

    UserWordsDlg dialog(nullptr, false, path);
    EXPECT_EQ(dialog.Words(), (QStringList{QStringLiteral("Veltrix"), QStringLiteral("Zorbel")}));
    auto* words = test_ui::FindControl<QListWidget>(dialog, UserWordsDlg::IDC_WORDS);
    auto* typed = test_ui::FindControl<QLineEdit>(dialog, UserWordsDlg::IDC_NEW_WORD);
    ASSERT_TRUE(words && typed);
    // Selecting the first entry, "Veltrix", and pressing Remove drops it.
    words->item(0)->setSelected(true);
    test_ui::FindControl<QPushButton>(dialog, UserWordsDlg::IDC_REMOVE_WORDS)->click();
    typed->setText(QStringLiteral("two words"));
    // Text with a space is refused, and the problem label is shown.
    EXPECT_FALSE(dialog.AddTyped());
    EXPECT_FALSE(test_ui::FindControl<QLabel>(dialog, UserWordsDlg::IDC_WORD_PROBLEM)->isHidden());
    // Surrounding spaces are trimmed: the word is added and the field is cleared.
    typed->setText(QStringLiteral(" Arbeitsbereich "));
    test_ui::FindControl<QPushButton>(dialog, UserWordsDlg::IDC_ADD_WORD)->click();
    EXPECT_TRUE(typed->text().isEmpty());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accept writes the whole list: the removed word is gone and the added one is there.
    EXPECT_EQ(m_folder.Read("words.txt"), "Arbeitsbereich\nZorbel\n");
    m_quality.ReloadUserWords();
    EXPECT_FALSE(m_services.spelling->Misspelled("Veltrix").empty()); // removed from the dictionary too

    // A path in a folder that does not exist: accept fails, the dialog is not accepted, and the
    // message names the path.
    UserWordsDlg nowhere(nullptr, false, m_folder.Path() + "no/such/folder/words.txt");
    nowhere.accept();
    EXPECT_NE(nowhere.result(), QDialog::Accepted); // stays open
    ASSERT_FALSE(MessageBoxes::Recorded().empty());
    EXPECT_TRUE(MessageBoxes::Recorded().back().text.contains(QStringLiteral("no/such/folder")));
}

TEST_F(QualityUi, NewDialogsAreMirroredRightToLeftButPathsReadLeftToRight)
{
    // The true argument makes the dialog right to left; the home folder given here appears in the
    // user glossary's placeholder.
    GlossaryFilesDlg glossaries(nullptr, true, QStringLiteral("/a.csv"), QString(), QStringLiteral("/inst/"),
                                QStringLiteral("/home/u/"));
    EXPECT_EQ(glossaries.layoutDirection(), Qt::RightToLeft);
    auto* field = test_ui::FindControl<QLineEdit>(glossaries, GlossaryFilesDlg::IDC_INSTALLATION_GLOSSARY);
    ASSERT_NE(field, nullptr);
    // The path field stays left to right inside the mirrored dialog.
    EXPECT_EQ(field->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(glossaries.Installation(), QStringLiteral("/a.csv"));
    EXPECT_TRUE(test_ui::FindControl<QLineEdit>(glossaries, GlossaryFilesDlg::IDC_USER_GLOSSARY)
                    ->placeholderText()
                    .contains(QStringLiteral("/home/u/LinguaDesk-glossary.csv")));
    UserWordsDlg words(nullptr, true, m_folder.Path() + "words.txt");
    EXPECT_EQ(words.layoutDirection(), Qt::RightToLeft);
    // The word list follows the dialog's direction, because it holds words and not paths.
    EXPECT_EQ(test_ui::FindControl<QListWidget>(words, UserWordsDlg::IDC_WORDS)->layoutDirection(), Qt::RightToLeft);
}

TEST_F(QualityUi, QualityViewIsMirroredRightToLeft)
{
    // No entries: the sweep still finishes and the table stays empty while following the view's
    // direction.
    QualityView view(nullptr, {}, m_services, kAllCheckKinds, {});
    view.setLayoutDirection(Qt::RightToLeft);
    view.WaitForSweep();
    EXPECT_EQ(view.Table()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(view.Table()->rowCount(), 0);
}

} // namespace
