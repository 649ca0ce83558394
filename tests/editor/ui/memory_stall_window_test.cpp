// A shared memory that stalls while the window uses it: another user holds
// the schema's lock at the first edit dialog, or the server process stops
// before a look-up or before accepted edits are kept. The window keeps
// taking events while the memory's worker waits, a notice tells what
// happened, and the memory on this computer serves and keeps the edits.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "editor/memory/MemoryChoice.h"
#include "editor/ui/MemoryAccess.h"
#include "editor/ui/SuggestionsPanel.h"
#include "editor/ui/UserSettings.h"
#include "tests/editor/memory/PostgresCluster.h"
#include "tests/editor/memory/ServerStall.h"
#include "tests/editor/ui/DeskFixture.h"

using namespace lingua::editor;
using lingua::editor::ui::CLinguaDeskDlg;

namespace desk_test {
namespace {

constexpr std::chrono::milliseconds kLimit{1000};
// Far above the limit and the wait after it: only a window that hangs fails.
constexpr int kNoHangMs = 30000;

class MemoryStallWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Write("app/lang/save.xml",
              "<Strings>\n<ID_SAVE_FILES><EN>Save the files</EN><DE></DE></ID_SAVE_FILES>\n"
              "<ID_SAVE><EN>Save</EN><DE></DE></ID_SAVE>\n</Strings>\n");
        m_ownFile = m_data.Path() + "memory.sqlite";
        // only the memory on this computer knows this one
        ASSERT_TRUE(memory::OpenMemory("", m_ownFile)->Store({{"Save the files", "DE", "Dateien sichern", 1, ""}}));
        ui::UserSettings::SaveReferenceLanguages({});
    }
    void TearDown() override
    {
        ui::SetRunMemory(nullptr);
        MainWindowFixture::TearDown();
    }

    void UseSharedMemory(const std::string& place)
    {
        const std::string own = m_ownFile;
        ui::SetRunMemoryOpener([place, own] { return memory::OpenMemory(place, own, kLimit); });
    }

    static QString Messages()
    {
        QStringList texts;
        for (const ui::MessageRequest& request : ui::MessageBoxes::Recorded())
            texts << request.text;
        return texts.join('\n');
    }

    // Posts a key press to `box` and waits until the window's event loop
    // has handled it: the memory's worker must still have had the query to
    // answer then.
    template <typename Box>
    static void ExpectKeyHandledWhileTheMemoryIsAsked(Box& box)
    {
        const QString before = Text(box);
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "D"));
        bool asked = false;
        bool handled = false;
        // the key and the timer go through the event loop the memory's reply takes
        QTimer::singleShot(0, &box, [&] {
            handled = Text(box) != before;
            asked = ui::RunMemory().Busy();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, kNoHangMs));
        EXPECT_TRUE(asked) << "the key waited for the memory's answer";
    }
    static QString Text(const QPlainTextEdit& box) { return box.toPlainText(); }
    static QString Text(const QLineEdit& box) { return box.text(); }

    // Units of the memory on this computer, read once the worker is gone.
    std::vector<memory::MemoryUnit> Own(const std::string& english)
    {
        ui::SetRunMemory(nullptr);
        std::vector<memory::MemoryUnit> units;
        EXPECT_TRUE(memory::OpenMemory("", m_ownFile)->Exact(english, "DE", units));
        return units;
    }

    ScratchFolder m_data;
    std::string m_ownFile;
};

TEST_F(MemoryStallWindow, TheWindowGoesOnWhileTheSharedMemoryStallsAndTheOwnMemoryTakesOver)
{
    PostgresCluster& cluster = PostgresCluster::Shared();
    if (!cluster.Running())
        GTEST_SKIP() << cluster.Problem();
    enum class Stall {
        SchemaLock,
        StoppedServer
    };
    enum class Act {
        EditDialog,
        Delivery
    };
    struct Case {
        const char* name;
        Stall stall;
        Act act;
        const char* reason;
    };
    const Case cases[] = {
        {"another user holds the schema's lock at the first edit dialog", Stall::SchemaLock, Act::EditDialog,
         "statement timeout"},
        {"the server process stops before a look-up", Stall::StoppedServer, Act::EditDialog, "did not answer within"},
        {"the server process stops before accepted edits are kept", Stall::StoppedServer, Act::Delivery,
         "did not answer within"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageBoxes::ClearRecorded();
        const std::string place = cluster.NewDatabase();
        ASSERT_FALSE(place.empty());
        std::shared_ptr<void> stall;
        if (c.stall == Stall::SchemaLock) {
            stall = server_stall::HoldSchemaLock(place);
            ASSERT_NE(stall, nullptr);
        }
        UseSharedMemory(place);
        auto window = Open();
        if (c.act == Act::Delivery)
            EditRow(*window, "Save", 0, "Sichern"); // "Save" only
        if (c.stall == Stall::StoppedServer) {
            ASSERT_TRUE(ui::RunMemory().UsesShared()) << ui::RunMemory().TakeNotice();
            stall = server_stall::StopLinguaDeskServerProcess(place);
            ASSERT_NE(stall, nullptr);
        }

        if (c.act == Act::EditDialog) {
            Search(*window, "Save the files");
            ASSERT_EQ(window->ResultList()->rowCount(), 1);
            bool checked = false;
            test_ui::WhenModalOpens<EditDialog>(
                [&](EditDialog* dialog) {
                    auto* panel = dialog->findChild<ui::SuggestionsPanel*>();
                    ASSERT_NE(panel, nullptr);
                    EXPECT_TRUE(panel->Looking());
                    ExpectKeyHandledWhileTheMemoryIsAsked(*Field(*dialog, EditDialog::IDC_TRANSLATION));
                    EXPECT_TRUE(panel->Looking());
                    ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->Looking(); }, kNoHangMs));
                    ASSERT_FALSE(panel->Suggestions().empty());
                    EXPECT_EQ(panel->Suggestions()[0].text, "Dateien sichern"); // from this computer
                    checked = true;
                    dialog->reject();
                },
                window.get());
            DoubleClickRow(*window, 0);
            EXPECT_TRUE(checked);
        } else {
            ScratchFolder exportFolder;
            ui::FileDialogs::SetNextFolder(QString::fromStdString(exportFolder.Root()));
            Command(*window, CLinguaDeskDlg::ID_EXPORT_TEXT)->trigger();
            auto* search = test_ui::FindControl<QLineEdit>(*window, CLinguaDeskDlg::IDC_SEARCH_TEXT);
            ASSERT_NE(search, nullptr);
            ExpectKeyHandledWhileTheMemoryIsAsked(*search);
            ASSERT_TRUE(QTest::qWaitFor([] { return Messages().contains("did not answer"); }, kNoHangMs));
        }
        const QString told = Messages();
        EXPECT_TRUE(told.contains(c.reason)) << told.toStdString();
        EXPECT_TRUE(told.contains("on this computer is used instead")) << told.toStdString();
        if (c.act == Act::Delivery) {
            const std::vector<memory::MemoryUnit> kept = Own("Save");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0].text, "Sichern");
        }
        window.reset();
        ui::SetRunMemory(nullptr);
        stall.reset();
    }
}

} // namespace
} // namespace desk_test
