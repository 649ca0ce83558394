// The main flow on its worker thread driving the real progress window.

#include "tests/reviser/FakeFlow.h"

#include "reviser/ui/CInfoDlg.h"
#include "reviser/ui/CLinguaPatchDlg.h"
#include "reviser/ui/PatchPrompts.h"
#include "reviser/ui/WindowFlowUi.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <deque>

#include <gtest/gtest.h>

#include "tests/support/ui/ModalDialog.h"

using namespace lingua::reviser;
using namespace lingua::reviser::ui;
using namespace lingua::reviser::testing;

namespace {

// Answers the flow's boxes and browser and notes where and when they came.
class ScriptedPrompts : public IPatchPrompts {
public:
    // Holds the progress window to note whether it was visible when each prompt came and whether
    // it owns the prompt.
    explicit ScriptedPrompts(CLinguaPatchDlg& dialog) : m_dialog(dialog) {}

    // answers feed AskAnotherFolder and folders feed ChooseFolder, front first; once empty, they
    // give no and an empty folder.
    std::deque<bool> answers;
    std::deque<QString> folders;
    // Each prompt is recorded as a text line, so a whole run can be compared with one vector.
    std::vector<std::string> calls;
    // Turns false for good once any prompt runs off the application thread.
    bool allInWindowThread = true;

    void ShowFormatError(QWidget* owner, const QString& caption) override
    {
        Note("format error " + caption.toStdString(), owner);
    }
    bool AskAnotherFolder(QWidget* owner) override
    {
        Note(std::string("ask, window ") + (m_dialog.isVisible() ? "shown" : "hidden"), owner);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    QString ChooseFolder() override
    {
        Note(std::string("choose, window ") + (m_dialog.isVisible() ? "shown" : "hidden"), nullptr);
        if (folders.empty())
            return {};
        const QString folder = folders.front();
        folders.pop_front();
        return folder;
    }

private:
    void Note(const std::string& call, QWidget* owner)
    {
        // A call line gets " (owned)" when the progress window owns the prompt, and " over the
        // report" when a CInfoDlg is the active modal widget.
        calls.push_back(call + (owner == &m_dialog ? " (owned)" : "") +
                        (qobject_cast<CInfoDlg*>(QApplication::activeModalWidget()) ? " over the report" : ""));
        // qApp->thread() is the thread that created the application object, where the widgets
        // live.
        if (QThread::currentThread() != qApp->thread())
            allInWindowThread = false;
    }
    CLinguaPatchDlg& m_dialog;
};

// Members are built in declaration order, and each later one takes an earlier one by reference:
// core takes log, prompts takes dialog, ui takes both.
struct WindowRun {
    FlowLog log;
    FakeCore core{log};
    CLinguaPatchDlg dialog;
    ScriptedPrompts prompts{dialog};
    WindowFlowUi ui{dialog, prompts};
    FlowOptions options;
    // what the window showed when the report dialog came up
    bool reportShown = false;
    QString labelAtReport;
    int progressAtReport = -1;
    QString reportText;

    WindowRun()
    {
        options.programPath = "/opt/q/LinguaPatch";
        // A zero folderPause means the test does not wait between folders.
        options.folderPause = std::chrono::milliseconds(0);
    }

    void Run(bool silent)
    {
        // The report dialog runs its own loop; this closes it once it is up.
        test_ui::WhenModalOpens<CInfoDlg>(
            [this](CInfoDlg* info) {
                reportShown = true;
                // The label and bar are read while the report is up, so they show what the window
                // displayed when the report arrived.
                labelAtReport = dialog.StatusLabel()->text();
                progressAtReport = dialog.ProgressBar()->value();
                reportText = info->ReportField()->toPlainText();
                info->accept();
            },
            &dialog);
        QEventLoop loop;
        // The local loop runs until the window emits finished; the report watcher is armed before
        // show, so no report can open unwatched.
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        options.silent = silent;
        // options.silent is set before Initialise, and the lambda reads options when the flow
        // runs.
        dialog.Initialise(silent, [this] { RunMainFlow(options, core, ui); });
        dialog.show();
        loop.exec();
        dialog.WaitForFlow();
    }
};

} // namespace

TEST(WindowFlow, ReportComesAfterEveryPostedProgressAndBoxesRunInTheWindowThread)
{
    WindowRun run;
    // Two folders, two yes answers and one picked folder give ask, choose, ask, choose; the second
    // choice comes back empty, and no third question follows.
    run.core.paths = {"/inst/a/", "/inst/b/"};
    run.core.labels = {u"Main", u""};
    run.prompts.answers = {true, true};
    run.prompts.folders = {QStringLiteral("/picked/")};
    run.Run(false);

    ASSERT_TRUE(run.reportShown);
    // the blocking hand-over came after the posted folder start and progress
    EXPECT_EQ(run.labelAtReport, QStringLiteral("/inst/b/"));
    EXPECT_EQ(run.progressAtReport, 100);
    // /inst/a/ is listed under its label Main and /inst/b/ without one, with LF ends as read from
    // the field.
    EXPECT_EQ(run.reportText, QStringLiteral("Main:\n/inst/a/\n\n/inst/b/\n\n"));
    // The window is hidden while the folder browser is open and shown again for each question, and
    // every question is owned by the window.
    EXPECT_EQ(run.prompts.calls, (std::vector<std::string>{"ask, window shown (owned)", "choose, window hidden",
                                                           "ask, window shown (owned)", "choose, window hidden"}));
    EXPECT_TRUE(run.prompts.allInWindowThread);
    // This log line shows the picked folder being applied.
    EXPECT_NE(std::find(run.log.events.begin(), run.log.events.end(), "apply <doc/> /picked/ []"),
              run.log.events.end());
    EXPECT_TRUE(run.dialog.IsFinished());
    EXPECT_EQ(run.dialog.ProgressBar()->value(), 100);
}

TEST(WindowFlow, SilentRunEndsByItselfWithoutReportOrQuestion)
{
    WindowRun run;
    run.core.paths = {"/inst/a/"};
    run.core.labels = {u""};
    // The silent run gets a yes ready, yet it must ask nothing and show no report.
    run.prompts.answers = {true};
    run.Run(true);
    EXPECT_FALSE(run.reportShown);
    EXPECT_TRUE(run.prompts.calls.empty());
    EXPECT_TRUE(run.dialog.IsFinished());
}

TEST(WindowFlow, UnreadablePackageShowsTheFormatErrorOwnedByTheWindowEvenWhenSilent)
{
    WindowRun run;
    run.core.packageReadable = false;
    run.Run(true);
    // The only prompt is the format error, captioned with the program name taken from
    // /opt/q/LinguaPatch and owned by the window even in a silent run.
    EXPECT_EQ(run.prompts.calls, (std::vector<std::string>{"format error LinguaPatch (owned)"}));
    EXPECT_FALSE(run.reportShown);
    EXPECT_TRUE(run.dialog.IsFinished());
}
