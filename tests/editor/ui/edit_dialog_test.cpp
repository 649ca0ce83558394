/*
 * Drives CEditDlg from a fixture whose UI string table names the buttons "Save it" and "Leave" and
 * whose one catalogue language, AR, is right to left. Each test opens a dialog with show() rather
 * than exec(), then types, clicks or sets text. It checks the boxes, the OK button's state, the
 * warnings and suggestions panels and the message boxes listed by MessageBoxes::Recorded(). OK
 * refuses a translation whose format symbols differ from the English. Otherwise it passes the text
 * on byte for byte, dropping only trailing line breaks, and the last cases follow that text into a
 * revision document.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "common/CXmlDoc.h"
#include "editor/catalogue/AppContext.h"
#include "editor/output/RevisionDocument.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/SuggestionsPanel.h"
#include "editor/ui/WarningsPanel.h"
#include "tests/editor/ui/DialogSeams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/AccessibleTree.h"
#include "tests/support/ui/ModalDialog.h"

using lingua::CXmlDoc;
using namespace lingua::editor::catalogue;
using namespace lingua::editor::localisation;
using namespace lingua::editor::output;
using namespace lingua::editor::ui;

using lingua::editor::ui::MessageBoxes;

namespace {

// A fresh fixture per test; seams is declared first, so it is built before the folder and context
// and destroyed after them.
class EditDialogTest : public testing::Test {
protected:
    // The symbol message carries a %s for the symbol, which the refusal tests expect filled in,
    // e.g. "Symbol %d differs".
    void SetUp() override
    {
        LoadTable(
            "<T><IDS_OK><EN>Save it</EN></IDS_OK><IDS_CANCEL><EN>Leave</EN></IDS_CANCEL>"
            "<IDS_ERROR_SYMBOL_NOTEQUAL><EN>Symbol %s differs</EN></IDS_ERROR_SYMBOL_NOTEQUAL></T>");
        context.languages.resize(1);
        context.languages[0].code = u"AR";
        // The catalogue language's direction, which message boxes follow; the dialog's own
        // mirroring is the separate flag passed to Open.
        context.languages[0].rightToLeft = true;
        context.currentLanguage = &context.languages[0];
    }

    // Replaces the whole table, so a test can call it again after SetUp to give other texts, as
    // the placeholder test does.
    void LoadTable(const std::string& xml)
    {
        context.uiStringTable = std::make_unique<CLanguage>();
        // Write returns the path of the written file, which Load reads at once.
        ASSERT_TRUE(context.uiStringTable->Load(folder.Write("LinguaDesk.xml", xml)));
    }

    // Opens the dialog without blocking, as exec() would show it.
    std::unique_ptr<CEditDlg> Open(const QString& english, const QString& translation, bool rightToLeft = false)
    {
        // Without exec() the dialog does not block; the test drives it and reads result()
        // afterwards, which stays 0 while the dialog is open.
        auto dialog = std::make_unique<CEditDlg>(context, rightToLeft);
        dialog->SetEnglishText(english);
        dialog->SetTranslation(translation);
        dialog->show();
        return dialog;
    }

    // Look a control up by its dialog id; the tests assume it exists and dereference the pointer.
    static QPlainTextEdit* Edit(QDialog& dialog, int id) { return test_ui::FindControl<QPlainTextEdit>(dialog, id); }
    static QPushButton* Button(QDialog& dialog, int id) { return test_ui::FindControl<QPushButton>(dialog, id); }

    desk_test::DialogSeams seams;
    ScratchFolder folder;
    AppContext context;
};

TEST_F(EditDialogTest, ShowsTextsAndCaptions)
{
    auto dialog = Open(QStringLiteral("Open file"), QStringLiteral("Datei öffnen"));
    EXPECT_EQ(Edit(*dialog, CEditDlg::IDC_ENGLISH)->toPlainText(), QStringLiteral("Open file"));
    EXPECT_TRUE(Edit(*dialog, CEditDlg::IDC_ENGLISH)->isReadOnly());
    EXPECT_EQ(Edit(*dialog, CEditDlg::IDC_TRANSLATION)->toPlainText(), QStringLiteral("Datei öffnen"));
    // The captions come from the fixture's table, not from built-in English.
    EXPECT_EQ(Button(*dialog, CEditDlg::IDOK)->text(), QStringLiteral("Save it"));
    EXPECT_EQ(Button(*dialog, CEditDlg::IDCANCEL)->text(), QStringLiteral("Leave"));
}

TEST_F(EditDialogTest, OkFollowsWhetherTranslationIsEmpty)
{
    auto dialog = Open(QStringLiteral("Open"), QString());
    QPushButton* ok = Button(*dialog, CEditDlg::IDOK);
    EXPECT_TRUE(ok->isEnabled()); // enabled on opening, whatever the text
    QPlainTextEdit* edit = Edit(*dialog, CEditDlg::IDC_TRANSLATION);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_TRUE(ok->isEnabled());
    // Backspace empties the box, and an empty translation disables OK once it has been edited.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("y"));
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(EditDialogTest, RefusesDifferingSymbolWithMessageInCatalogueDirection)
{
    // "%d von" has one %d against two in the English, so OK must refuse it, keep the dialog open
    // and leave the translation as it was.
    auto dialog = Open(QStringLiteral("%d of %d"), QStringLiteral("%d von"));
    QTest::mouseClick(Button(*dialog, CEditDlg::IDOK), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    ASSERT_EQ(MessageBoxes::Recorded().size(), 1u);
    EXPECT_EQ(MessageBoxes::Recorded()[0].text, QStringLiteral("Symbol %d differs"));
    EXPECT_TRUE(MessageBoxes::Recorded()[0].rightToLeft); // catalogue language, not the UI flag
    EXPECT_EQ(dialog->Translation(), QStringLiteral("%d von"));
    EXPECT_EQ(Edit(*dialog, CEditDlg::IDC_TRANSLATION)->toPlainText(), QStringLiteral("%d von"));
}

TEST_F(EditDialogTest, WarningsNameTheSymbolOkWouldRefuseWhileTyping)
{
    // firstLine is the warning list's first row after typing. The named symbol may be the
    // translation's, as "%.2f" is in the third case. The "\\n" in the fourth case is a backslash
    // and an n, which counts as a symbol.
    const struct {
        const char* english;
        const char* typed;
        const char* firstLine; // empty: nothing refused
    } cases[] = {
        {"Name: %s", "Nom :", "Symbol %s differs"},
        {"%d of %d", "%d von", "Symbol %d differs"},
        {"%5.2f", "%.2f", "Symbol %.2f differs"},
        {"Line\\nbreak", "Line break", "Symbol \\n differs"},
        {"Name:%s", "Nom : %s", ""},
        {"100%", "100 %", ""},
    };
    // Each case opens its own dialog; the last two expect no warning, since "100 %" keeps the bare
    // % and "Nom : %s" keeps %s despite the spaces.
    for (const auto& c : cases) {
        auto dialog = Open(QString::fromUtf8(c.english), QString());
        dialog->AddWarningsAndGoOnKey(0);
        QPlainTextEdit* edit = Edit(*dialog, CEditDlg::IDC_TRANSLATION);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        auto* list = dialog->findChild<QListWidget*>(WarningsPanel::kListName);
        ASSERT_NE(list, nullptr);
        // An empty list yields a null QString, which compares equal to the empty expected string.
        const QString first = list->count() > 0 ? list->item(0)->text() : QString();
        EXPECT_EQ(first, QString::fromUtf8(c.firstLine)) << c.english << " / " << c.typed;
        EXPECT_TRUE(MessageBoxes::Recorded().empty()); // nothing modal while typing
        // mended, the line goes
        edit->setPlainText(QString::fromUtf8(c.english));
        EXPECT_EQ(list->count(), 0) << c.english;
    }
}

TEST_F(EditDialogTest, WarningsHintAtNumberedFormsForTwoOrMorePlainStrings)
{
    // The hint the panel adds when the English has two or more plain %s.
    const QString hint = QStringLiteral("To change their order, number them: %1$s %2$s.");
    const struct {
        const char* english;
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"%s of %s", "%2$s von %1$s", {hint}},
        {"%s of %s", "%s von", {QStringLiteral("Symbol %s differs"), hint}},
        {"%s of %d", "%s von %d", {}}, // one string: nothing to hint
        {"Name: %s", "Nom : %s", {}},
    };
    // Per the cases, the hint appears whether or not the typed text already numbers the symbols,
    // and alongside any symbol warning; Shown() lists the panel's lines in order.
    for (const auto& c : cases) {
        auto dialog = Open(QString::fromUtf8(c.english), QString());
        dialog->AddWarningsAndGoOnKey(0);
        QTest::keyClicks(Edit(*dialog, CEditDlg::IDC_TRANSLATION), QString::fromUtf8(c.typed));
        auto* panel = dialog->findChild<WarningsPanel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Shown(), c.shown) << c.english << " / " << c.typed;
    }
}

TEST_F(EditDialogTest, AScreenReaderReadsTheBoxesTheWarningsAndEverySuggestion)
{
    // "Öffnen" lacks the %s of "Open %s", so the warnings list has exactly one line to read.
    auto dialog = Open(QStringLiteral("Open %s"), QStringLiteral("Öffnen"));
    dialog->AddWarningsAndGoOnKey(0);
    lingua::editor::memory::Suggestion fromCatalogue;
    fromCatalogue.kind = lingua::editor::memory::SuggestionKind::Catalogue;
    fromCatalogue.percent = 90;
    fromCatalogue.english = "Open %s now";
    fromCatalogue.text = "%s jetzt öffnen";
    fromCatalogue.origin = "main.xml";
    lingua::editor::memory::Suggestion otherLanguage;
    otherLanguage.kind = lingua::editor::memory::SuggestionKind::OtherLanguage;
    otherLanguage.text = "Ouvrir %s";
    otherLanguage.origin = "FR";
    // The map gives the name a screen reader hears for the origin code FR, read back below as
    // "French: Ouvrir %s".
    AddSuggestions(*dialog, context.uiStringTable.get(), {fromCatalogue, otherLanguage}, {{"FR", "French"}});

    // Every node of the accessible tree must have a name; on failure the nameless ones are printed
    // one per line.
    const QStringList nameless = test_ui::NamelessInAccessibleTree(*dialog);
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();

    // each suggestion reads as its row shows it; the warnings read their lines
    const auto itemTexts = [](QWidget* list) {
        QStringList texts;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        for (int i = 0; node && i < node->childCount(); ++i) {
            if (node->child(i)->role() == QAccessible::ListItem)
                texts << node->child(i)->text(QAccessible::Name);
        }
        return texts;
    };
    const QStringList suggestions = itemTexts(dialog->findChild<QListWidget*>(SuggestionsPanel::kListName));
    ASSERT_EQ(suggestions.size(), 2);
    // The first suggestion must read with its number 1 and with both its translation and its
    // English.
    EXPECT_TRUE(suggestions[0].startsWith("1")) << suggestions[0].toStdString();
    EXPECT_TRUE(suggestions[0].contains("%s jetzt öffnen")) << suggestions[0].toStdString();
    EXPECT_TRUE(suggestions[0].contains("Open %s now")) << suggestions[0].toStdString();
    EXPECT_TRUE(suggestions[1].contains("French: Ouvrir %s")) << suggestions[1].toStdString();
    EXPECT_EQ(itemTexts(dialog->findChild<QListWidget*>(WarningsPanel::kListName)), QStringList{"Symbol %s differs"});
}

TEST_F(EditDialogTest, MachineProposalIsMarkedBelowAMatchAndTakenOnlyIntoTheBox)
{
    auto dialog = Open(QStringLiteral("Save %s"), QString());
    using lingua::editor::memory::Suggestion;
    using lingua::editor::memory::SuggestionKind;
    // Fields in order are kind, percent, English, translation, origin and then the rest; the
    // machine proposal has percent 0.
    const Suggestion machine{SuggestionKind::Machine, 0, "Save %s", "Guardar %s", "eng-spa", 0, {}};
    const Suggestion exact{SuggestionKind::Memory, 100, "Save %s", "Guardar el %s", "/a", 10, {}};
    // BestFirst is expected to put the 100% memory match ahead of the machine proposal, which the
    // row checks below rely on.
    AddSuggestions(*dialog, context.uiStringTable.get(), lingua::editor::memory::BestFirst({machine, exact}, 9), {});
    auto* panel = dialog->findChild<SuggestionsPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Rows().size(), 2);
    EXPECT_TRUE(panel->Rows()[0].contains(QStringLiteral("100%"))) << panel->Rows()[0].toStdString();
    EXPECT_TRUE(panel->Rows()[1].contains(QStringLiteral("<i>machine</i>"))) << panel->Rows()[1].toStdString();
    EXPECT_TRUE(panel->Rows()[1].contains(QStringLiteral("eng-spa")));
    // Taking row 1 only fills the translation box with the machine text; it neither presses OK nor
    // closes the dialog.
    panel->Take(1);
    EXPECT_EQ(Edit(*dialog, CEditDlg::IDC_TRANSLATION)->toPlainText(), QStringLiteral("Guardar %s"));
    EXPECT_TRUE(dialog->isVisible()); // OK is still the translator's
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(EditDialogTest, TableTextWithoutPlaceholderGivesEnglishDefault)
{
    // A table text with no %s has nowhere to put the symbol, so the built-in English sentence is
    // expected instead.
    LoadTable("<T><IDS_ERROR_SYMBOL_NOTEQUAL><EN>Wrong symbols</EN></IDS_ERROR_SYMBOL_NOTEQUAL></T>");
    // Left to right now, so the recorded box must not be mirrored.
    context.languages[0].rightToLeft = false;
    auto dialog = Open(QStringLiteral("100%"), QStringLiteral("100"));
    QTest::mouseClick(Button(*dialog, CEditDlg::IDOK), Qt::LeftButton);
    ASSERT_EQ(MessageBoxes::Recorded().size(), 1u);
    EXPECT_EQ(MessageBoxes::Recorded()[0].text,
              QStringLiteral("The number of symbols is not equal to the English sentence."));
    EXPECT_FALSE(MessageBoxes::Recorded()[0].rightToLeft);
}

TEST_F(EditDialogTest, AcceptedTextLosesOnlyTrailingLineBreaks)
{
    auto dialog = Open(QStringLiteral("%d files"), QStringLiteral("old"));
    QPlainTextEdit* edit = Edit(*dialog, CEditDlg::IDC_TRANSLATION);
    // The symbols match (%d on both sides), so OK accepts.
    edit->setPlainText(QStringLiteral("%d\nDateien\n\n"));
    QTest::mouseClick(Button(*dialog, CEditDlg::IDOK), Qt::LeftButton);
    EXPECT_TRUE(MessageBoxes::Recorded().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Translation() keeps the box's text as typed, while ResultText() drops the two trailing \n
    // and keeps the inner one.
    EXPECT_EQ(dialog->Translation(), QStringLiteral("%d\nDateien\n\n"));
    EXPECT_EQ(dialog->ResultText(), QStringLiteral("%d\nDateien"));
}

TEST_F(EditDialogTest, CancelLeavesTranslationAlone)
{
    auto dialog = Open(QStringLiteral("Open"), QStringLiteral("old"));
    Edit(*dialog, CEditDlg::IDC_TRANSLATION)->setPlainText(QStringLiteral("new"));
    // Escape rejects the dialog, and Translation() still gives the text it was opened with, not
    // the box's "new".
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Translation(), QStringLiteral("old"));
}

// What the translator did not touch reaches the revision document byte for
// byte; only trailing line breaks go.
TEST_F(EditDialogTest, UntouchedTextReachesTheRevisionDocumentByteForByte)
{
    struct Case {
        const char* what;
        std::string text; // UTF-8
        std::string expected;
    };
    const Case cases[] = {
        {"no-break spaces", "\xC2\xAB\xC2\xA0%s\xC2\xA0\xC2\xBB Fichier\xC2\xA0:", ""},
        {"narrow no-break space", "10\xE2\x80\xAF%", ""},
        {"CR LF", "one\r\ntwo", ""},
        {"lone CR", "one\rtwo", ""},
        {"tab", "one\ttwo", ""},
        {"zero-width space and joiner",
         "a\xE2\x80\x8B"
         "b\xE2\x80\x8D"
         "c",
         ""},
        {"combining mark", "e\xCC\x81t\xCC\x81", ""},
        {"right-to-left mark", "\xE2\x80\x8F\xD9\x85\xD9\x84\xD9\x81 %d", ""},
        {"outside the BMP", "\xF0\x9F\x98\x80 \xF0\xA0\x80\x80", ""},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         ""},
        {"trailing line breaks go, nothing else", "x\xC2\xA0\r\n\r\n", "x\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty expected stands for the text itself; only the last case, with "\r\n\r\n" after
        // the no-break space, expects less.
        const std::string expected = c.expected.empty() ? c.text : c.expected;
        // The same symbols on both sides, so the check lets the text pass.
        auto dialog = Open(QString::fromUtf8(c.text), QString::fromUtf8(c.text));
        QTest::mouseClick(Button(*dialog, CEditDlg::IDOK), Qt::LeftButton);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        const QByteArray result = dialog->ResultText().toUtf8();
        EXPECT_EQ(std::string(result.constData(), static_cast<size_t>(result.size())), expected);

        // A fresh FR catalogue holds only this one edit, which the revision document is expected
        // to carry under IDS_0 with an FR child.
        CTextCatalogue catalogue;
        catalogue.LoadLanguage("FR");
        catalogue.RecordModification("English", dialog->ResultText().toStdString());
        CXmlDoc document;
        ASSERT_TRUE(document.Parse(BuildRevisionDocument(catalogue.Revisions())));
        document.SetCursor(document.RootElement());
        ASSERT_TRUE(document.FindElement("IDS_0", 0));
        std::string carried;
        ASSERT_TRUE(document.GetChildText("FR", carried));
        EXPECT_EQ(carried, expected);
    }
}

// Typing changes only what was typed: the CR LF elsewhere stays.
TEST_F(EditDialogTest, TypingKeepsTheLineBreaksItDidNotTouch)
{
    // The translation already holds a CR LF, and the Return typed after "%s!" also comes out as CR
    // LF in the expected result.
    auto dialog = Open(QStringLiteral("File: %s"), QStringLiteral("Fichier\u00A0:\r\n%s"));
    QPlainTextEdit* edit = Edit(*dialog, CEditDlg::IDC_TRANSLATION);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("!"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("fin"));
    QTest::mouseClick(Button(*dialog, CEditDlg::IDOK), Qt::LeftButton);
    EXPECT_EQ(dialog->ResultText(), QStringLiteral("Fichier\u00A0:\r\n%s!\r\nfin"));
}

// A no-break space must not look like a plain space, in either box.
TEST_F(EditDialogTest, NoBreakSpaceLooksDifferentFromASpace)
{
    // Opens a dialog with the same text on both sides and grabs the given box's viewport as an
    // image; each call builds a new dialog.
    const auto look = [this](int id, const QString& text) {
        auto dialog = Open(text, text);
        return Edit(*dialog, id)->viewport()->grab().toImage();
    };
    for (int id : {CEditDlg::IDC_ENGLISH, CEditDlg::IDC_TRANSLATION}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(look(id, QStringLiteral("a b")), look(id, QStringLiteral("a b"))); // the comparison is fair
        EXPECT_NE(look(id, QStringLiteral("a b")), look(id, QStringLiteral("a\u00A0b")));
    }
}

TEST_F(EditDialogTest, MirroredOnlyWithTheUiFlag)
{
    // With the UI flag set, the layout is mirrored. The arrow sits in the right half, and its text
    // reads right to left while still ending in "=>". The English box also leaves the left tenth
    // of the dialog.
    for (bool rightToLeft : {false, true}) {
        auto dialog = Open(QStringLiteral("Open"), QStringLiteral("x"), rightToLeft);
        const QLabel* arrow = dialog->findChild<QLabel*>(CEditDlg::kArrowLabelName);
        const QWidget* english = Edit(*dialog, CEditDlg::IDC_ENGLISH);
        EXPECT_EQ(dialog->layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(arrow->geometry().center().x() > dialog->width() / 2, rightToLeft);
        // read right to left, the arrow points at the translation on its left
        EXPECT_TRUE(arrow->text().endsWith(QStringLiteral("=>")));
        EXPECT_EQ(arrow->text().isRightToLeft(), rightToLeft);
        EXPECT_EQ(english->geometry().left() < dialog->width() / 10, !rightToLeft);
    }
}

} // namespace

TEST_F(EditDialogTest, NumberedArgumentsMayChangeOrder)
{
    // Numbered forms may swap places, but each symbol is still checked, so dropping %1$s is
    // refused and the message names it.
    auto reordered = Open(QStringLiteral("%s of %s"), QStringLiteral("%2$s von %1$s"));
    QTest::mouseClick(Button(*reordered, CEditDlg::IDOK), Qt::LeftButton);
    EXPECT_TRUE(MessageBoxes::Recorded().empty());
    EXPECT_EQ(reordered->result(), QDialog::Accepted);

    auto missing = Open(QStringLiteral("%s of %s"), QStringLiteral("%2$s von"));
    QTest::mouseClick(Button(*missing, CEditDlg::IDOK), Qt::LeftButton);
    EXPECT_EQ(missing->result(), 0);
    ASSERT_EQ(MessageBoxes::Recorded().size(), 1u);
    EXPECT_EQ(MessageBoxes::Recorded()[0].text, QStringLiteral("Symbol %1$s differs"));
}
