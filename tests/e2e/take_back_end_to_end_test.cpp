// End to end: edits that went out through Save and a real LinguaPatch are
// taken back through a second Save, and the files hold the old texts again.

#include <QSignalSpy>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/catalogue/AppContext.h"
#include "editor/journal/EditJournal.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/HistoryDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/RevisionCommands.h"
#include "tests/e2e/EndToEndHelpers.h"
#include "tests/editor/ui/OutputFixture.h"

using namespace lingua::editor::ui;
using end_to_end::ConsoleReviserEnvironment;
using lingua::editor::catalogue::OutputWay;
using lingua::editor::journal::CEditJournal;
using lingua::editor::journal::JournalState;
using lingua::editor::journal::TakeBackVerdict;
using output_test::OutputFixture;

namespace {

class TakeBackEndToEnd : public OutputFixture {
protected:
    std::string LanguageFileBytes() const override
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Strings>\n"
               "    <IDS_OPEN>\n        <EN>Open</EN>\n        <JPN>開く</JPN>\n    </IDS_OPEN>\n"
               "    <IDS_CLOSE>\n        <EN>Close</EN>\n        <JPN>閉じる</JPN>\n    </IDS_CLOSE>\n"
               "    <IDS_NAME>\n        <EN>Name</EN>\n    </IDS_NAME>\n"
               "</Strings>\n";
    }

    void Edit(const std::string& english, const std::string& text)
    {
        std::vector<lingua::editor::catalogue::TextEntry*> all;
        for (const auto& entry : Catalogue().Entries())
            all.push_back(entry.get());
        Catalogue().ApplyTranslation(english, text, all);
    }

    void SaveAndWait(RevisionCommands& commands, const std::function<void()>& save)
    {
        QSignalSpy finished(&commands, &RevisionCommands::reviserFinished);
        save();
        ASSERT_TRUE(commands.IsReviserRunning());
        ASSERT_TRUE(finished.wait(120000)) << "LinguaPatch did not end";
    }
};

TEST_F(TakeBackEndToEnd, ASavedEditIsTakenBackThroughLinguaPatchAndAChangedOneIsLeft)
{
    ConsoleReviserEnvironment environment(Folder() + "no-registry.reg");
    ScratchFolder state;
    CEditJournal journal;
    ASSERT_EQ(journal.Open(Folder(), state.Root()), JournalState::Open);
    journal.Attach(&Catalogue());
    QWidget window;
    window.show();
    RevisionCommands commands(&window, Context(), Folder());

    Catalogue().LoadLanguage("JPN");
    Edit("Open", "開け");
    Edit("Close", "閉");
    Edit("Name", "名前"); // the string has no JPN yet: LinguaPatch adds one
    SaveAndWait(commands, [&] { commands.Save(); });
    if (HasFatalFailure())
        return;
    const std::string saved = ReadBytes(LanguageFile());
    ASSERT_NE(saved.find("<JPN>開け</JPN>"), std::string::npos) << saved;
    ASSERT_NE(saved.find("<JPN>名前</JPN>"), std::string::npos) << saved;

    // Someone else changes Close after the Save.
    std::string changed = saved;
    changed.replace(changed.find("<JPN>閉</JPN>"), std::string("<JPN>閉</JPN>").size(), "<JPN>とじる</JPN>");
    std::ofstream(LanguageFile(), std::ios::binary | std::ios::trunc) << changed;

    ASSERT_EQ(journal.History().size(), 1u);
    const lingua::editor::journal::JournalEntry delivery = journal.History()[0];
    EXPECT_EQ(delivery.way, OutputWay::Save);
    lingua::editor::journal::TakeBackPlan plan;
    SaveAndWait(commands, [&] { plan = commands.TakeBack(OutputWay::Save, delivery.edits); });
    if (HasFatalFailure())
        return;

    // Open holds its old text again, byte for byte as LinguaPatch writes it
    // (its own declaration and line ends, the text where it put it); Close
    // keeps the other hand's text; Name keeps the element the Save created.
    std::string expected = changed;
    expected.replace(expected.find("<JPN>開け</JPN>"), std::string("<JPN>開け</JPN>").size(), "<JPN>開く</JPN>");
    EXPECT_EQ(ReadBytes(LanguageFile()), expected);

    std::vector<std::pair<std::string, TakeBackVerdict>> verdicts;
    for (const auto& item : plan.items)
        verdicts.emplace_back(item.edit.english, item.verdict);
    EXPECT_EQ(verdicts, (std::vector<std::pair<std::string, TakeBackVerdict>>{{"Close", TakeBackVerdict::ChangedSince},
                                                                              {"Name", TakeBackVerdict::CreatedElement},
                                                                              {"Open", TakeBackVerdict::TakenBack}}));
    const std::vector<QString> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"Close\"")) && messages[0].contains(QStringLiteral("\"Name\"")) &&
                !messages[0].contains(QStringLiteral("\"Open\"")))
        << messages[0].toStdString();

    // The taken-back edit no longer waits for the next Save; the take-back
    // is in the history.
    EXPECT_EQ(Catalogue().Revisions().at("JPN").count("Open"), 0u);
    ASSERT_EQ(journal.History().size(), 2u);
    EXPECT_TRUE(journal.History()[1].takeBack);
    EXPECT_EQ(journal.History()[1].edits.size(), 1u);
}

// The history window lists the deliveries newest first and takes back the
// chosen edits of one of them the way it went out: an export to text.
TEST_F(TakeBackEndToEnd, HistoryWindowTakesBackAnExportAsTextFiles)
{
    ScratchFolder state;
    ScratchFolder target;
    CEditJournal journal;
    ASSERT_EQ(journal.Open(Folder(), state.Root()), JournalState::Open);
    journal.Attach(&Catalogue());
    QWidget window;
    RevisionCommands commands(&window, Context(), Folder());
    Catalogue().LoadLanguage("JPN");
    Edit("Open", "開け");
    Edit("Close", "閉");
    FileDialogs::SetNextFolder(QString::fromStdString(target.Root()));
    commands.ExportToText();
    ASSERT_EQ(Catalogue().EditListener(), &journal);

    HistoryDlg history(Context(), journal, commands);
    ASSERT_EQ(history.Deliveries()->model()->rowCount(), 1);
    ASSERT_EQ(history.Edits()->model()->rowCount(), 2);
    history.SelectEdits({1}); // Open
    FileDialogs::SetNextFolder(QString::fromStdString(target.Root() + "/back"));
    std::filesystem::create_directory(target.Root() + "/back");
    history.OnTakeBack();
    EXPECT_EQ(ReadBytes(target.Root() + "/back/JPN.txt"), "\"Open\"=>(開く)\r\n");
    EXPECT_EQ(history.Deliveries()->model()->rowCount(), 2); // the take-back, newest first
}

} // namespace
