// The journal at start: the offer to restore what the last run did not hand
// on, and a second LinguaDesk on the same installation.

#include <QAbstractItemModel>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "editor/journal/EditJournal.h"
#include "editor/ui/CLinguaDeskApp.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/EditorPane.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/RecoveryDlg.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/UserSettings.h"
#include "tests/editor/ui/DeskFixture.h"
#include "tests/editor/ui/MainWindowDriver.h"

using namespace lingua::editor::ui;
using lingua::editor::catalogue::RevisionRecord;
using lingua::editor::journal::CEditJournal;
using lingua::editor::journal::JournalEdit;
using lingua::editor::journal::JournalState;

namespace {

class Recovery : public desk_test::DeskFixture {
protected:
    static void NoPause(int) {}

    void TearDown() override
    {
        RecoveryDlg::SetTestAnswerer({});
        DeskFixture::TearDown();
    }

    // A run that ended with these edits in the journal.
    void LeaveInJournal(const std::vector<JournalEdit>& edits)
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open(Folder(), m_state.Root()), JournalState::Open);
        for (const JournalEdit& edit : edits)
            journal.RecordEdit(edit.languageCode, edit.english, edit.newText);
    }
    std::vector<JournalEdit> PendingInJournal()
    {
        CEditJournal journal;
        EXPECT_EQ(journal.Open(Folder(), m_state.Root()), JournalState::Open);
        return journal.PendingEdits();
    }

    // Runs LinguaDesk until its first main window, which `look` sees before
    // it is closed; the close question is answered `closeAnswer`.
    void Run(const std::function<void(CLinguaDeskDlg&)>& look, MessageAnswer closeAnswer = MessageAnswer::Yes)
    {
        CLinguaDeskApp app(Context(), Folder(), desk_test::EnglishSystem(), NoPause);
        app.SetJournalFolder(m_state.Root());
        app.SetWindowObserver([&](CLinguaDeskDlg& window) {
            CLinguaDeskDlg* w = &window;
            QTimer::singleShot(0, w, [w, &look, closeAnswer] {
                look(*w);
                MessageBoxes::SetNextAnswer(closeAnswer);
                w->OnCommand(CLinguaDeskDlg::IDC_CANCEL);
            });
        });
        EXPECT_EQ(app.InitInstance(), CLinguaDeskApp::kExitOk);
    }

    ScratchFolder m_state;
};

TEST_F(Recovery, ChosenEditsComeBackAsPendingEditsAndTheRestAreLetGo)
{
    LeaveInJournal({{"DE", "Open", "Öffnen"}, {"HE", "OK button", "אישור"}, {"DE", "Gone", "weg"}});
    std::vector<JournalEdit> offered;
    RecoveryDlg::SetTestAnswerer([&](RecoveryDlg& dialog) {
        offered = dialog.Offered();
        dialog.SetChosen(1, false);
        dialog.OnRestoreChosen();
    });
    RevisionRecord whileOpen;
    Run([&](CLinguaDeskDlg&) { whileOpen = Context().catalogue.Revisions(); });
    EXPECT_EQ(offered, (std::vector<JournalEdit>{
                           {"DE", "Open", "Öffnen"}, {"HE", "OK button", "אישור"}, {"DE", "Gone", "weg"}}));
    EXPECT_EQ(whileOpen, (RevisionRecord{{"DE", {{"Open", "Öffnen"}}}}));
    // "Gone" is no English text of the installation: named, not restored.
    bool named = false;
    for (const MessageRequest& box : MessageBoxes::Recorded())
        named = named || box.text.contains(QStringLiteral("\"Gone\""));
    EXPECT_TRUE(named);
}

TEST_F(Recovery, NoOfferAfterDiscardOrAfterTheCloseQuestionLetTheEditsGo)
{
    LeaveInJournal({{"DE", "Open", "Öffnen"}});
    int offers = 0;
    RecoveryDlg::SetTestAnswerer([&](RecoveryDlg& dialog) {
        ++offers;
        dialog.OnDiscard();
    });
    Run([](CLinguaDeskDlg&) {});
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(PendingInJournal().empty());
    EXPECT_TRUE(Context().catalogue.Revisions().empty());
}

TEST_F(Recovery, EditsOfARunLeftWithoutAnswerAreOfferedNextTime)
{
    LeaveInJournal({{"DE", "Open", "Öffnen"}});
    RecoveryDlg::SetTestAnswerer([](RecoveryDlg&) {}); // closed without a choice
    Run([](CLinguaDeskDlg&) {});
    EXPECT_EQ(PendingInJournal(), (std::vector<JournalEdit>{{"DE", "Open", "Öffnen"}}));
}

// A journal is a file: its texts must not steer the list (a right-to-left
// override makes "evil" read "live"), and a damaged entry is named, not
// silently dropped, with the file left whole until the choice.
TEST_F(Recovery, TheListShowsDirectionControlsByNameAndNamesADamagedEntry)
{
    LeaveInJournal({{"DE", "Open", "\u202Eevil"}, {"DE", "Close", "Schließen"}, {"DE", "OK button", "Knopf"}});
    std::string path;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open(Folder(), m_state.Root()), JournalState::Open);
        path = journal.Path();
    }
    std::string bytes = ReadBytes(path);
    bytes[bytes.find("Schließen") + 1] ^= 0x20; // entry 3 of the file breaks
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    QString shown;
    QString damaged;
    std::string fileWhileAsked;
    RecoveryDlg::SetTestAnswerer([&](RecoveryDlg& dialog) {
        shown = dialog.Table()->model()->index(0, RecoveryDlg::NewTextColumn).data().toString();
        damaged = dialog.DamagedText();
        fileWhileAsked = ReadBytes(path);
        dialog.OnRestoreAll();
    });
    lingua::editor::journal::DecodedJournal afterChoice;
    Run([&](CLinguaDeskDlg&) { afterChoice = lingua::editor::journal::DecodeJournal(ReadBytes(path)); });
    EXPECT_FALSE(shown.contains(QChar(0x202E))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("U+202E"))) << shown.toStdString();
    EXPECT_TRUE(damaged.contains(QStringLiteral("entry 3"))) << damaged.toStdString();
    EXPECT_TRUE(damaged.contains(QStringLiteral("Close"))) << damaged.toStdString();
    EXPECT_EQ(fileWhileAsked, bytes);
    // Chosen: the file keeps what it must, the damage is gone, the restored
    // edits are still pending.
    EXPECT_TRUE(afterChoice.damaged.empty());
    EXPECT_EQ(lingua::editor::journal::PendingEdits(afterChoice.entries),
              (std::vector<JournalEdit>{{"DE", "Open", "\u202Eevil"}, {"DE", "OK button", "Knopf"}}));
}

// Text typed in the editor pane and left there reaches the journal soon after
// typing stops, so a kill does not lose it: the next start offers it beside
// the edits and brings it back as the row's draft, not as an edit.
TEST_F(Recovery, TypedTextOfAKilledRunIsOfferedAndComesBackAsTheRowsDraft)
{
    UserSettings::SaveEditorPane(true);
    std::string path;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open(Folder(), m_state.Root()), JournalState::Open);
        path = journal.Path();
    }
    const auto translationBox = [](CLinguaDeskDlg& window) {
        desk_test::MainWindowDriver::Search(window, "OK button");
        window.ResultList()->setCurrentIndex(window.ResultList()->model()->index(0, 0));
        return window.Pane()->findChild<QPlainTextEdit*>(QLatin1String(EditorPane::kTranslationName));
    };
    std::string atKill;
    Run(
        [&](CLinguaDeskDlg& window) {
            QPlainTextEdit* box = translationBox(window);
            ASSERT_NE(box, nullptr);
            box->moveCursor(QTextCursor::End);
            QTest::keyClicks(box, " neu");
            QTest::qWait(EditorPane::kDraftDelayMilliseconds + 400);
            atKill = ReadBytes(path); // what a kill now leaves
        },
        MessageAnswer::No); // the close lets the draft go
    EXPECT_EQ(lingua::editor::journal::PendingDrafts(lingua::editor::journal::DecodeJournal(atKill).entries),
              (std::vector<JournalEdit>{{"DE", "OK button", "OK-Knopf neu"}}));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << atKill; // as if killed then

    QString offeredAs;
    RecoveryDlg::SetTestAnswerer([&](RecoveryDlg& dialog) {
        ASSERT_EQ(dialog.Table()->model()->rowCount(), 1);
        offeredAs = dialog.Table()->model()->index(0, RecoveryDlg::LanguageColumn).data().toString();
        dialog.OnRestoreAll();
    });
    QString shown;
    std::size_t drafts = 0;
    Run(
        [&](CLinguaDeskDlg& window) {
            drafts = window.Session().DraftCount();
            if (QPlainTextEdit* box = translationBox(window))
                shown = box->toPlainText();
        },
        MessageAnswer::No);
    UserSettings::SaveEditorPane(false);
    EXPECT_TRUE(offeredAs.contains(QStringLiteral("typed and not accepted"))) << offeredAs.toStdString();
    EXPECT_EQ(drafts, 1u);
    EXPECT_EQ(shown, "OK-Knopf neu");
    EXPECT_TRUE(Context().catalogue.Revisions().empty()); // a draft, not an edit
    CEditJournal after;
    ASSERT_EQ(after.Open(Folder(), m_state.Root()), JournalState::Open);
    EXPECT_TRUE(after.PendingDrafts().empty()); // the close let it go
    EXPECT_TRUE(after.PendingEdits().empty());
}

TEST_F(Recovery, ASecondLinguaDeskOnTheSameInstallationIsToldItKeepsNoJournal)
{
    CEditJournal first;
    ASSERT_EQ(first.Open(Folder(), m_state.Root()), JournalState::Open);
    Run([](CLinguaDeskDlg&) {});
    ASSERT_FALSE(MessageBoxes::Recorded().empty());
    EXPECT_TRUE(MessageBoxes::Recorded()[0].text.startsWith(QStringLiteral("Another LinguaDesk")))
        << MessageBoxes::Recorded()[0].text.toStdString();
}

} // namespace
