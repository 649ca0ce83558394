/*
 * Checks importing exchange files into the catalogue. PreviewImport judges each unit against the
 * catalogue, matching first by id and otherwise by English, and gives each item a status such as
 * New, Changed, Unchanged, Conflict, NotFound, Refused or NoTranslation. When one English sentence
 * receives different translations, those items stay in Conflict until ChooseTranslation picks one.
 * AcceptedItems lists what would go in, and AcceptImport turns those items into pending edits that
 * RevertModification can undo. Further tests add optional check services for warnings, refuse bad
 * files with a line and a reason, and convert PO texts from their declared character set.
 */
#include <gtest/gtest.h>

#include "editor/catalogue/SpellChecker.h"
#include "editor/exchange/ExchangeImport.h"
#include "editor/exchange/PoWriter.h"
#include "editor/exchange/XliffWriter.h"
#include "tests/editor/exchange/ExchangeFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::exchange;
using exchange_test::ExchangeCatalogue;
using lingua::editor::catalogue::CheckKind;
using lingua::editor::catalogue::kAllCheckKinds;

namespace {

// Builds a document unit and leaves its last member empty.
ExchangeDocumentUnit Unit(const std::string& id, const std::string& source, std::optional<std::string> target, int line)
{
    return {id, source, std::move(target), line, {}};
}

// Finds the preview item by the unit's line field. On a miss it records a failure and returns a
// static empty item, so the caller's checks fail instead of reading out of range.
const ImportItem& ItemAt(const ImportPreview& preview, int line)
{
    for (const ImportItem& item : preview.items)
        if (item.line == line)
            return item;
    static const ImportItem none;
    ADD_FAILURE() << "no item on line " << line;
    return none;
}

} // namespace

TEST_F(ExchangeCatalogue, ThePreviewJudgesEachUnitAsTheEditDialogWould)
{
    ExchangeDocument document;
    document.language = "JPN";
    // "Quit" receives three different translations. 終了 is what lang/b.xml already shows, so it is
    // judged Unchanged. おわり is matched by English, because its id finds nothing, and is judged
    // Changed. The marked-up 終了 is judged Changed with a Markup warning.
    document.units = {
        Unit("lang/a.xml#S2", "Close", "閉じる\r\n", 1),      // new, the line break goes as the dialog drops it
        Unit("lang/a.xml#S1", "Open", "オープン", 2),         // changed, by id
        Unit("", "Quit", "終了", 3),                          // unchanged, by English, but see line 4 and 8
        Unit("gone.xml#X1", "Quit", "おわり", 4),             // an id that finds nothing falls back to English
        Unit("", "Not there", "x", 5),                        // not found
        Unit("lang/a.xml#S1[2]", "Save %d files", "保存", 6), // refused: %d
        Unit("lang/b.xml#B2", "Quit", std::nullopt, 7),       // nothing to take
        Unit("lang/b.xml#B2", "Quit", "<b>終了</b>", 8),      // changed, with a warning
    };
    // kAllCheckKinds turns on every check, including the Markup check that flags the marked-up
    // "Quit".
    const ImportPreview preview = PreviewImport(catalogue, document, kAllCheckKinds);
    // Refused() concerns the whole document. A single refused unit, like the "Save %d files" one,
    // does not make it true.
    ASSERT_FALSE(preview.Refused()) << ProblemText(preview.problems[0]);
    ASSERT_EQ(preview.items.size(), 8u);
    EXPECT_EQ(ItemAt(preview, 1).status, ImportStatus::New);
    EXPECT_EQ(ItemAt(preview, 1).newText, "閉じる");
    EXPECT_EQ(ItemAt(preview, 2).status, ImportStatus::Changed);
    EXPECT_TRUE(ItemAt(preview, 2).matchedById);
    // oldText is the translation that lang/a.xml's S1 currently shows.
    EXPECT_EQ(ItemAt(preview, 2).oldText, "開く");
    // Three translations of "Quit": none goes in before the translator chose.
    for (int line : {3, 4, 8})
        EXPECT_EQ(ItemAt(preview, line).status, ImportStatus::Conflict) << line;
    // judged keeps the status the item would have had without the conflict.
    EXPECT_EQ(ItemAt(preview, 3).judged, ImportStatus::Unchanged);
    EXPECT_EQ(ItemAt(preview, 4).judged, ImportStatus::Changed);
    EXPECT_FALSE(ItemAt(preview, 4).matchedById);
    EXPECT_EQ(ItemAt(preview, 5).status, ImportStatus::NotFound);
    EXPECT_EQ(ItemAt(preview, 6).status, ImportStatus::Refused);
    // 保存 lacks the %d of the English. The symbol is reported as a UTF-16 string.
    EXPECT_EQ(ItemAt(preview, 6).refusedSymbol, u"%d");
    EXPECT_EQ(ItemAt(preview, 7).status, ImportStatus::NoTranslation);
    EXPECT_EQ(ItemAt(preview, 8).warnings, std::vector<CheckKind>{CheckKind::Markup});
    EXPECT_EQ(ItemAt(preview, 8).judged, ImportStatus::Changed);
    std::vector<std::string> accepted;
    for (const ImportItem& item : AcceptedItems(preview))
        accepted.push_back(item.english + "=" + item.newText);
    // Only the New and Changed items are accepted. The three conflicting "Quit" items stay out.
    EXPECT_EQ(accepted, (std::vector<std::string>{"Close=閉じる", "Open=オープン"}));

    ImportPreview chosen = preview;
    // ChooseTranslation takes an index into preview.items. It returns false when the item there is
    // not in conflict, as with "Close".
    EXPECT_FALSE(ChooseTranslation(chosen, 0)); // no conflict there
    // Picking the gone.xml#X1 item makes it Changed. The other two "Quit" items become
    // NotImported, with a reason naming the chosen item's line.
    ASSERT_TRUE(ChooseTranslation(chosen, 3));  // line 4
    EXPECT_EQ(ItemAt(chosen, 4).status, ImportStatus::Changed);
    EXPECT_EQ(ItemAt(chosen, 3).status, ImportStatus::NotImported);
    EXPECT_EQ(ItemAt(chosen, 8).status, ImportStatus::NotImported);
    EXPECT_EQ(ItemAt(chosen, 8).reason, "another translation of this English was chosen (line 4)");
    accepted.clear();
    for (const ImportItem& item : AcceptedItems(chosen))
        accepted.push_back(item.english + "=" + item.newText);
    EXPECT_EQ(accepted, (std::vector<std::string>{"Close=閉じる", "Open=オープン", "Quit=おわり"}));
    // Nothing changes before it is accepted.
    EXPECT_TRUE(catalogue.PendingEdits().empty());
}

TEST_F(ExchangeCatalogue, ThePreviewWarnsWithTheEditDialogsServices)
{
    using namespace lingua::editor::catalogue;
    Glossary glossary;
    // The glossary agrees on 閉じる for "Close" in JPN, so クローズ lacks the term and 閉じる has it.
    glossary.Add({{"Close", {{"JPN", {"閉じる"}}}}});
    ConsistencyIndex index;
    // The index is filled from the current catalogue. 開く already belongs to "Open", so using it
    // for "Quit" is flagged as another English's translation.
    for (const auto& entry : catalogue.Entries())
        index.Add(entry->english, entry->translation);
    ScratchFolder folder;
    // A one-word dictionary whose only word is "Ende", so "Endee" is misspelled.
    folder.Write("xx.aff", "SET UTF-8\n");
    folder.Write("xx.dic", "1\nEnde\n");
    std::string error;
    const std::unique_ptr<SpellChecker> spelling = SpellChecker::Load(folder.Path() + "xx.aff", error);
    ASSERT_TRUE(spelling) << error;
    CheckServices services;
    services.languageCode = "JPN";
    services.glossary = &glossary;
    services.consistency = &index;
    services.spelling = spelling.get();

    ExchangeDocument document;
    document.units = {
        Unit("", "Close", "クローズ", 1), // lacks the agreed term
        Unit("", "Close", "閉じる", 2),   // has it
        Unit("", "Quit", "開く", 3),      // another English's translation
        Unit("", "Open", "オープン", 4),  // every string of this English gets it: no inconsistency
        Unit("", "Quit", "Endee", 5),     // misspelled
    };
    // The warnings each unit should get with services. Without services, every unit should get
    // none.
    const struct {
        int line;
        std::vector<CheckKind> withServices;
    } cases[] = {
        {1, {CheckKind::GlossaryTerms}}, {2, {}}, {3, {CheckKind::SameTranslationOtherEnglish}}, {4, {}},
        {5, {CheckKind::Spelling}},
    };
    const ImportPreview plain = PreviewImport(catalogue, document, kAllCheckKinds);
    // The only difference between the two previews is the CheckServices pointer.
    const ImportPreview served = PreviewImport(catalogue, document, kAllCheckKinds, &services);
    for (const auto& c : cases) {
        EXPECT_TRUE(ItemAt(plain, c.line).warnings.empty()) << "line " << c.line;
        EXPECT_EQ(ItemAt(served, c.line).warnings, c.withServices) << "line " << c.line;
    }
}

// "Close" (S2) is new and "Open" (S4) is changed. "Quit" equals what lang/b.xml shows, and the
// "Save %d files" translation drops %d. So exactly two edits are made, in document order.
TEST_F(ExchangeCatalogue, AcceptingMakesRevertablePendingEditsOfTheNewAndChangedOnly)
{
    ExchangeDocument document;
    document.units = {
        Unit("lang/a.xml#S2", "Close", "閉じる", 1),
        Unit("lang/a.xml#S4", "Open", "オープン", 2),
        Unit("", "Quit", "終了", 3),
        Unit("", "Save %d files", "保存", 4),
    };
    const ImportPreview preview = PreviewImport(catalogue, document, kAllCheckKinds);
    EXPECT_EQ(AcceptImport(catalogue, preview), 2);
    const auto edits = catalogue.PendingEdits();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].english, "Close");
    EXPECT_EQ(edits[1].english, "Open");
    // Every string of the sentence took it, in both files.
    for (const auto& entry : catalogue.Entries()) {
        // The S4 match updates every "Open" entry, including S1 in lang/a.xml and B1 in
        // lang/b.xml, which showed other translations before.
        if (entry->english == "Open") {
            EXPECT_EQ(entry->translation, "オープン") << entry->stringId;
        }
    }

    // Reverting by language and English undoes the "Open" edit. Shown then finds the first "Open"
    // entry back at 開く, and only the "Close" edit is left.
    ASSERT_TRUE(catalogue.RevertModification("JPN", "Open"));
    EXPECT_EQ(Shown("Open"), "開く");
    EXPECT_EQ(catalogue.PendingEdits().size(), 1u);
}

// Each bad file is refused with its line and reason, and nothing changes.
TEST_F(ExchangeCatalogue, BadFilesAreRefusedWithLineAndReason)
{
    const std::string xliff12 =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xliff version=\"1.2\" xmlns=\"") + kXliff12Namespace +
        "\">\n";
    const std::string xliff20 = std::string("<?xml version=\"1.0\"?>\n<xliff version=\"2.0\" xmlns=\"") +
                                kXliff20Namespace + "\" srcLang=\"en\" trgLang=\"JPN\">\n";
    const std::string poHeader =
        "msgid \"\"\nmsgstr \"\"\n\"Language: JPN\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    struct Case {
        const char* name;
        std::string content;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"unclosed element",
         xliff12 + "<file target-language=\"JPN\"><body>\n<trans-unit id=\"x\">\n</body></file></xliff>\n", 6,
         "malformed XML"},
        {"not XML at all after the start", "<xliff\n&&&", 2, "malformed XML"},
        {"an entity declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaa\">]>\n<x>&a;</x>\n", 2,
         "document type declaration"},
        {"another root", "<?xml version=\"1.0\"?>\n<tmx/>\n", 2, "not an XLIFF"},
        {"source changed, XLIFF 1.2",
         xliff12 + "<file target-language=\"JPN\"><body>\n<trans-unit id=\"lang/a.xml#S2\"><source>Closed</source>"
                   "<target>x</target></trans-unit>\n</body></file></xliff>\n",
         4, "source changed: lang/a.xml#S2"},
        {"source changed, XLIFF 2.0",
         xliff20 + "<file id=\"f\">\n<unit id=\"u1\" name=\"lang/b.xml#B2\"><segment><source>Exit</source>"
                   "<target>x</target></segment></unit>\n</file></xliff>\n",
         4, "source changed: lang/b.xml#B2"},
        {"source changed, PO", poHeader + "msgctxt \"lang/b.xml#B1\"\nmsgid \"Opened\"\nmsgstr \"x\"\n", 7,
         "source changed: lang/b.xml#B1"},
        {"another language, XLIFF 1.2", xliff12 + "<file target-language=\"DE\"><body>\n</body></file></xliff>\n", 0,
         "for language DE"},
        {"another language, XLIFF 2.0",
         "<xliff version=\"2.0\" xmlns=\"" + std::string(kXliff20Namespace) + "\" srcLang=\"en\" trgLang=\"FR\"/>", 0,
         "for language FR"},
        {"another language, PO",
         "msgid \"\"\nmsgstr \"\"\n\"Language: AR\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n", 0,
         "for language AR"},
        {"two languages in one XLIFF",
         xliff12 + "<file target-language=\"JPN\"><body/></file>\n<file target-language=\"DE\"><body/></file></xliff>",
         4, "two languages"},
        {"PO: line breaks msgfmt refuses", poHeader + "msgid \"Close\\n\"\nmsgstr \"Zu\"\n", 7, "end with '\\n'"},
        {"PO: unterminated string", poHeader + "msgid \"Close\nmsgstr \"Zu\"\n", 7, "end-of-line within string"},
        {"PO: a message twice", poHeader + "msgid \"Close\"\nmsgstr \"a\"\n\nmsgid \"Close\"\nmsgstr \"b\"\n", 9,
         "duplicate message definition"},
        {"PO: plural forms", poHeader + "msgid \"Close\"\nmsgid_plural \"Closes\"\nmsgstr[0] \"a\"\n", 0,
         "plural form"},
        {"PO: an escape character", poHeader + "msgid \"Close\"\nmsgstr \"Zu\x1b[31m\"\n", 6, "character U+001B"},
        {"PO: a bell as an escape", poHeader + "msgid \"Close\"\nmsgstr \"Zu\\a\"\n", 6, "character U+0007"},
        {"PO: a control character in the English", poHeader + "msgid \"Cl\\001ose\"\nmsgstr \"Zu\"\n", 6,
         "character U+0001"},
        {"PO: bytes that are no UTF-8", poHeader + "msgid \"Close\"\nmsgstr \"Zu\\377\"\n", 6, "not UTF-8"},
        {"PO: bytes that are no EUC-JP",
         "msgid \"\"\nmsgstr \"\"\n\"Language: JPN\\n\"\n\"Content-Type: text/plain; charset=EUC-JP\\n\"\n\n"
         "msgid \"Close\"\nmsgstr \"\\312\"\n",
         6, "not valid in the character set EUC-JP"},
        {"PO: a character set unknown here",
         "msgid \"\"\nmsgstr \"\"\n\"Language: JPN\\n\"\n\"Content-Type: text/plain; charset=X-NONE-SUCH\\n\"\n", 0,
         "character set X-NONE-SUCH is not known"},
        {"PO: a domain of its own", poHeader + "domain \"other\"\nmsgid \"Close\"\nmsgstr \"Zu\"\n", 6, "domain line"},
    };
    ScratchFolder folder;
    // Every case overwrites the same file "bad" and reuses the same catalogue. The empty-pending
    // check therefore also shows that no earlier case left an edit behind.
    for (const Case& c : cases) {
        const std::string path = folder.Write("bad", c.content);
        const ImportPreview preview = PreviewImportFile(catalogue, path, kAllCheckKinds);
        ASSERT_TRUE(preview.Refused()) << c.name;
        bool named = false;
        for (const ExchangeProblem& problem : preview.problems)
            named = named || (problem.line == c.line && problem.reason.find(c.reason) != std::string::npos);
        EXPECT_TRUE(named) << c.name << ": " << ProblemText(preview.problems[0]);
        // Accepting a refused preview must make no edits at all.
        EXPECT_EQ(AcceptImport(catalogue, preview), 0) << c.name;
        EXPECT_TRUE(catalogue.PendingEdits().empty()) << c.name;
    }
}

// A PO file's texts arrive as UTF-8 from the character set its header
// declares; a template's "CHARSET" stands for none.
TEST_F(ExchangeCatalogue, PoTextsArriveAsUtf8FromTheDeclaredCharacterSet)
{
    // Each row holds a translation's bytes in the named set and the UTF-8 text the import should
    // give.
    struct Case {
        const char* charset;
        std::string translation; // as the file holds it
        const char* expected;
    };
    const Case cases[] = {
        {"UTF-8", "\xE9\x96\x89\xE3\x81\x98\xE3\x82\x8B", "閉じる"},
        {"EUC-JP", "\xCA\xC4\xA4\xB8\xA4\xEB", "閉じる"},
        {"SHIFT_JIS", "\x95\xC2\x82\xB6\x82\xE9", "閉じる"},
        {"ISO-8859-1",
         "Schlie\xDF"
         "en",
         "Schließen"},
        {"ISO-8859-2", "\xD0\xF3NG", "ĐóNG"},
        {"KOI8-R", "\xFA\xC1\xCB\xD2\xD9\xD4\xD8", "Закрыть"},
        {"CP1252", "\x80 5", "€ 5"},
        {"GB18030", "\xB9\xD8\xB1\xD5", "关闭"},
        {"CHARSET", "Zu", "Zu"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        // A fresh catalogue for each case, so every case starts with no pending edits.
        lingua::editor::catalogue::CTextCatalogue fresh;
        exchange_test::AddFile(fresh, exchange_test::kFileA, "lang/a.xml");
        fresh.LoadLanguage("JPN");
        // The message is for lang/a.xml#S2, the "Close" string that kFileA leaves untranslated, so
        // every charset should yield exactly one new edit.
        const std::string path = folder.Write(
            "in.po",
            std::string("msgid \"\"\nmsgstr \"\"\n\"Language: JPN\\n\"\n\"Content-Type: text/plain; charset=") +
                c.charset + "\\n\"\n\nmsgctxt \"lang/a.xml#S2\"\nmsgid \"Close\"\nmsgstr \"" + c.translation + "\"\n");
        const ImportPreview preview = PreviewImportFile(fresh, path, kAllCheckKinds);
        ASSERT_FALSE(preview.Refused()) << c.charset << ": " << ProblemText(preview.problems.at(0));
        EXPECT_EQ(AcceptImport(fresh, preview), 1) << c.charset;
        const auto edits = fresh.PendingEdits();
        ASSERT_EQ(edits.size(), 1u) << c.charset;
        EXPECT_EQ(edits[0].english, "Close");
        EXPECT_EQ(edits[0].newText, c.expected) << c.charset;
    }
}
