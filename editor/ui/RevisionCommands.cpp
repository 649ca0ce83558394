/*
 * Runs the main window's output commands and tracks each one as a delivery. Save writes the edit
 * record as a package into the program folder, starts it as a child process and polls it with a
 * timer; Export to file, Export to text and Report write their files at once. A take-back sends
 * old texts out the same way. Every output goes through BeginDelivery and EndDelivery, which go to
 * the edit session when one is set and otherwise to the catalogue. While the package runs,
 * m_delivery holds what it carries and a nonzero m_pollTimer blocks Save, TakeBack and closing;
 * FinishDelivery later judges the run by how it ended.
 */
#include "editor/ui/RevisionCommands.h"
#include "editor/session/EditSession.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStringList>
#include <QTimerEvent>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/ProgramFiles.h"
#include "editor/journal/ShownEdit.h"
#include "editor/output/CloseQuestion.h"
#include "editor/output/MailSender.h"
#include "editor/output/MailSettings.h"
#include "editor/output/ReviserPackageWriter.h"
#include "editor/output/RevisionDocument.h"
#include "editor/output/TextExport.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/MemoryAccess.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"
#include "platform/DebugOutput.h"
#include "platform/Executable.h"
#include "platform/ProgramPath.h"
#include "platform/WriteAccess.h"

namespace lingua::editor::ui {

namespace {

// With no fallback passed, ShowUiMessage shows only what the string table gives for these keys.
constexpr const char16_t* kNoModify = u"IDS_ERR_NO_MODIFY";
constexpr const char16_t* kExportOk = u"IDS_EXPORT_OK";
constexpr const char16_t* kNoAssociation = u"IDS_ERR_NOASSOC";

// The part of the record that a delivery carried: every language but the
// refused ones.
catalogue::RevisionRecord Delivered(const catalogue::RevisionRecord& record, const std::vector<std::string>& refused)
{
    // Works on a copy, so the caller's record is untouched. For example, a record holding de, fr
    // and xx with xx refused yields de and fr.
    catalogue::RevisionRecord delivered = record;
    for (const std::string& code : refused)
        delivered.erase(code);
    return delivered;
}

} // namespace

// All three names take the platform layer's executable suffix, so the temporary name, the proposed
// name and the dialog filter agree with one another.
const QString RevisionCommands::kTemporaryReviserName =
    QStringLiteral("LinguaPatcher") + QString::fromUtf8(platform::kExecutableSuffix);
const QString RevisionCommands::kExportProposedName =
    QStringLiteral("LPatch") + QString::fromUtf8(platform::kExecutableSuffix);
const QString RevisionCommands::kExportFilter =
    QStringLiteral("Self-Extract (*") + QString::fromUtf8(platform::kExecutableSuffix) + QStringLiteral(")");

// The window is the QObject parent, so Qt deletes this object with the window. It is also kept as
// m_window, for enabling, raising and parenting message boxes.
RevisionCommands::RevisionCommands(QWidget* window, catalogue::AppContext& context, std::string programFolder)
    : QObject(window), m_window(window), m_context(context), m_programFolder(std::move(programFolder))
{}

RevisionCommands::~RevisionCommands() = default;

std::string RevisionCommands::TemporaryReviserPath() const
{
    // m_programFolder ends with '/', so plain concatenation gives a path inside the folder.
    return m_programFolder + kTemporaryReviserName.toStdString();
}

void RevisionCommands::ShowUiMessage(const char16_t* key, const char* fallback, const QString& detail)
{
    MessageRequest request;
    request.caption = ApplicationTitle();
    // The text comes from the table first and from the fallback only when that is empty. For
    // example, a missing key with fallback "X" and detail "a.txt" gives "X\na.txt".
    request.text = UiString(m_context.uiStringTable.get(), key);
    if (request.text.isEmpty() && fallback)
        request.text = QString::fromUtf8(fallback);
    if (!detail.isEmpty())
        request.text += QLatin1Char('\n') + detail;
    request.rightToLeft = m_context.uiRightToLeft;
    MessageBoxes::Show(m_window, request);
}

void RevisionCommands::ShowUncarriedLanguages(const std::vector<std::string>& codes)
{
    QStringList names;
    for (const std::string& code : codes) {
        const std::u16string wide = Utf8ToUtf16(code);
        // Each code is quoted; a language-list entry with the same code and a name wraps it. For
        // example, de becomes Deutsch ("de"), and an unlisted code stays as "xx".
        QString name = QLatin1Char('"') + QString::fromStdU16String(wide) + QLatin1Char('"');
        for (const catalogue::LanguageInfo& language : m_context.languages)
            if (language.code == wide && !language.name.empty())
                name = QString::fromStdU16String(language.name) + QStringLiteral(" (") + name + QLatin1Char(')');
        names << name;
    }
    // The same joined list goes to the debug output and, as the detail line, to the message box.
    platform::DebugOutput("LinguaDesk! Language code cannot be written: " +
                          names.join(QStringLiteral(", ")).toStdString());
    ShowUiMessage(kLanguageCodeKey, kLanguageCodeFallback, names.join(QStringLiteral(", ")));
}

void RevisionCommands::ShowWriteFailed(const std::string& path, const platform::FileResult& failure)
{
    // The line has the form "<path> (<reason>)".
    const std::string line = path + " (" + failure.Reason() + ")";
    platform::DebugOutput("LinguaDesk! Could not be written: " + line);
    ShowUiMessage(kWriteFailedKey, kWriteFailedFallback, QString::fromUtf8(line));
}

bool RevisionCommands::HasRevisions() const
{
    return !m_context.catalogue.Revisions().empty();
}

bool RevisionCommands::WritePackage(const std::string& path, const catalogue::RevisionRecord& record,
                                    bool& everyLanguageCarried)
{
    const std::vector<std::string> uncarried = output::UncarriedLanguages(record);
    everyLanguageCarried = uncarried.empty();
    // When every language of the record is refused, nothing is written at all. For example, three
    // languages with one refused (1 against 3) still write a package, and the refused one is named
    // after the write. Callers only pass records they know to be nonempty.
    if (uncarried.size() == record.size()) {
        ShowUncarriedLanguages(uncarried); // a package would carry nothing
        return false;
    }
    // The document and the package are built from the whole record; which languages they actually
    // hold is decided by the output layer.
    const std::string document = output::BuildRevisionDocument(record);
    const platform::FileResult written =
        output::WriteReviserPackage(path, m_context.patchImage, document, m_programFolder);
    if (written) {
        // A replaced file keeps its permissions; a folder that cannot hold
        // them (a FAT stick) still gets the package, to be run elsewhere.
        platform::MakeExecutable(path);
        if (!uncarried.empty())
            ShowUncarriedLanguages(uncarried);
        return true;
    }
    // No file is removed here. Save removes its temporary file itself, while an export keeps
    // whatever the writer left.
    ShowWriteFailed(path, written);
    return false;
}

void RevisionCommands::RememberWhatWentOut(const std::vector<std::string>& leftOut)
{
    // This uses the catalogue's whole current record, minus the left-out languages, and not a
    // record passed to an output.
    RememberEdits(m_window, m_context.uiStringTable.get(), m_context.uiRightToLeft, m_context.catalogue.Revisions(),
                  leftOut, m_programFolder);
}

void RevisionCommands::EnableWindow()
{
    m_window->setEnabled(true);
}

void RevisionCommands::Save()
{
    // A second Save while the package runs does nothing.
    if (IsReviserRunning())
        return;
    // The window is disabled first. Each early return below enables it again: here directly, and
    // inside StartReviser when that fails. On success it stays disabled until timerEvent sees the
    // run end.
    m_window->setEnabled(false);
    if (!HasRevisions()) {
        ShowUiMessage(kNoModify);
        EnableWindow();
        return;
    }
    const catalogue::RevisionRecord& record = m_context.catalogue.Revisions();
    bool everyLanguageCarried = false;
    if (!StartReviser(record, everyLanguageCarried))
        return;
    // Nothing counts as saved before the run has said so (FinishDelivery).
    BeginDelivery(record);
    // Delivered copies the record, so what FinishDelivery later marks is fixed now. It does not
    // follow later changes to the catalogue. The refused languages are kept for the translation
    // memory step.
    Delivery delivery;
    delivery.uncarried = output::UncarriedLanguages(record);
    delivery.record = Delivered(record, delivery.uncarried);
    delivery.everyLanguageCarried = everyLanguageCarried;
    m_delivery = std::move(delivery);
}

void RevisionCommands::ShowNotSaved(const QString& reason)
{
    // The line is "<Not saved:> <reason>". It goes to the debug output, and the message box adds
    // the tail text on a line below it.
    const QString line =
        UiString(m_context.uiStringTable.get(), kNotSavedKey, kNotSavedFallback) + QLatin1Char(' ') + reason;
    platform::DebugOutput("LinguaDesk! " + line.toStdString());
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text =
        line + QLatin1Char('\n') + UiString(m_context.uiStringTable.get(), kNotSavedTailKey, kNotSavedTailFallback);
    request.rightToLeft = m_context.uiRightToLeft;
    MessageBoxes::Show(m_window, request);
}

void RevisionCommands::FinishDelivery(platform::ProcessState state, int exitCode)
{
    // The pending delivery is taken out at once, so a second call finds nothing. A call with no
    // Save pending returns here.
    std::optional<Delivery> delivery = std::exchange(m_delivery, std::nullopt);
    if (!delivery)
        return;
    // LinguaPatch ends with 0 only when it read the package, found a folder,
    // and read and wrote everything there; a busy folder, a file it could not
    // write, a kill or a crash is no delivery.
    if (state != platform::ProcessState::Exited || exitCode != 0) {
        const localisation::CLanguage* strings = m_context.uiStringTable.get();
        QString reason;
        // For a killed run, the exit code is shown as the signal number, for example "(signal N)".
        if (state == platform::ProcessState::Killed)
            reason = UiString(strings, u"IDS_NOT_SAVED_KILLED", "the patch program was stopped before it ended") +
                     QStringLiteral(" (signal ") + QString::number(exitCode) + QLatin1Char(')');
        else if (state == platform::ProcessState::Exited)
            reason = UiString(strings, u"IDS_NOT_SAVED_FAILED",
                              "the patch program did not revise every folder and file; its report names what was "
                              "left (a folder another run kept busy, a file it could not read or write)");
        else
            reason = UiString(strings, u"IDS_NOT_SAVED_UNKNOWN", "how the patch program ended could not be learned");
        // The delivery is ended as not arrived. Without a session, nothing is marked and the edits
        // stay pending.
        EndDelivery(catalogue::OutputWay::Save, delivery->record, false, delivery->takeBack);
        ShowNotSaved(reason);
        return;
    }
    // A take-back run that ended well is marked as a take-back. Then the pending edits that still
    // hold the withdrawn text are reverted.
    if (delivery->takeBack) {
        EndDelivery(catalogue::OutputWay::Save, delivery->record, true, true);
        RevertTakenBack(delivery->items);
        return;
    }
    // Only edits that went out are saved; a refused language keeps the flag.
    if (delivery->everyLanguageCarried)
        m_context.catalogue.ClearUnsavedRevisions();
    RememberWhatWentOut(delivery->uncarried);
    // Only the carried languages are marked as gone out.
    EndDelivery(catalogue::OutputWay::Save, delivery->record, true);
}

void RevisionCommands::BeginDelivery(const catalogue::RevisionRecord& record)
{
    // Without a session, a beginning has nothing to record.
    if (m_session)
        m_session->BeginDelivery(record);
}

void RevisionCommands::EndDelivery(catalogue::OutputWay way, const catalogue::RevisionRecord& record, bool arrived,
                                   bool takeBack)
{
    // Without a session, only an arrived delivery reaches the catalogue. A failed one leaves no
    // trace there.
    if (m_session)
        m_session->EndDelivery(way, record, arrived, takeBack);
    else if (arrived)
        m_context.catalogue.MarkWentOut(way, record, takeBack);
}

bool RevisionCommands::StartReviser(const catalogue::RevisionRecord& record, bool& everyLanguageCarried)
{
    // The temporary package is a program this user runs: it goes only into a
    // folder of the user's own, where no one else can swap it before it starts.
    if (const int error = platform::FolderWriteError(m_programFolder);
        error == EACCES || error == EROFS || (error == 0 && !platform::FolderOwnedByUser(m_programFolder))) {
        // Nothing is tried and nothing is lost: the revisions stay unsaved.
        ShowUiMessage(kFolderNotWritableKey, kFolderNotWritableFallback);
        EnableWindow();
        return false;
    }
    const std::string path = TemporaryReviserPath();
    if (!WritePackage(path, record, everyLanguageCarried)) {
        // A failed write may leave part of a file behind, so it is removed. Removing a file that
        // was never created just fails quietly.
        std::remove(path.c_str());
        EnableWindow();
        return false;
    }
    // The package is started with no arguments.
    if (m_reviser.Start(path, {}) != platform::SpawnResult::Started) {
        // The edits went nowhere: the close-time question must still ask.
        EnableWindow(); // the file stays; the next Save replaces it
        // The error from the failed start becomes the reason text in brackets.
        ShowNotSaved(UiString(m_context.uiStringTable.get(), u"IDS_NOT_SAVED_NOT_STARTED",
                              "the patch program could not be started") +
                     QStringLiteral(" (") +
                     QString::fromStdString(platform::FileResult::Failed(m_reviser.LastError()).Reason()) +
                     QLatin1Char(')'));
        return false;
    }
    // This timer id is what IsReviserRunning tests, so it must be set only once the process has
    // started.
    m_pollTimer = startTimer(kPollMilliseconds);
    return true;
}

void RevisionCommands::timerEvent(QTimerEvent* event)
{
    // Other timers of this object are ignored here. The process is polled every kPollMilliseconds,
    // which is 1000 ms.
    if (event->timerId() != m_pollTimer)
        return;
    const platform::ProcessState state = m_reviser.Poll();
    if (state == platform::ProcessState::Running)
        return;
    // The timer is stopped and zeroed before anything else, so IsReviserRunning is false by the
    // time FinishDelivery and reviserFinished run. Then the temporary file is removed and the
    // window is enabled before any message box appears.
    killTimer(m_pollTimer);
    m_pollTimer = 0;
    std::remove(TemporaryReviserPath().c_str());
    EnableWindow();
    FinishDelivery(state, m_reviser.ExitCode());
    // The window is brought back to the front, since the package ran as a separate program.
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus(Qt::OtherFocusReason);
    emit reviserFinished();
}

void RevisionCommands::ExportToFile()
{
    if (!HasRevisions()) {
        ShowUiMessage(kNoModify);
        return;
    }
    // A cancelled dialog gives an empty path, and nothing is begun.
    const QString path = FileDialogs::SaveFileName(m_window, kExportProposedName, kExportFilter);
    if (path.isEmpty())
        return;
    // With a refused language the user was told so instead, and its edits
    // stay unsaved.
    bool everyLanguageCarried = false;
    const catalogue::RevisionRecord& record = m_context.catalogue.Revisions();
    // The delivery begins before the write, so a failed write can end it as not arrived.
    BeginDelivery(record);
    if (!WritePackage(path.toStdString(), record, everyLanguageCarried)) {
        EndDelivery(catalogue::OutputWay::ExportToFile, record, false);
        return;
    }
    // Translation memory and marking both leave out the refused languages. The success message and
    // the clearing of the unsaved flag follow only when every language went.
    RememberWhatWentOut(output::UncarriedLanguages(record));
    EndDelivery(catalogue::OutputWay::ExportToFile, Delivered(record, output::UncarriedLanguages(record)), true);
    if (everyLanguageCarried) {
        m_context.catalogue.ClearUnsavedRevisions();
        ShowUiMessage(kExportOk);
    }
}

void RevisionCommands::ExportToText()
{
    if (!HasRevisions()) {
        ShowUiMessage(kNoModify);
        return;
    }
    const QString folder = FileDialogs::ExistingFolder();
    if (folder.isEmpty())
        return;
    BeginDelivery(m_context.catalogue.Revisions());
    // The catalogue's record is written as text files into the chosen folder. Refused languages
    // are named first, whatever happens next.
    const output::TextExportResult written = output::WriteTextExportFiles(m_context.catalogue, folder.toStdString());
    if (!written.refusedLanguages.empty())
        ShowUncarriedLanguages(written.refusedLanguages);
    if (!written.failedPath.empty()) {
        // A failed file ends the whole delivery as not arrived, even when other files were
        // written. The unsaved flag is never cleared by this command.
        EndDelivery(catalogue::OutputWay::ExportToText, m_context.catalogue.Revisions(), false);
        ShowWriteFailed(written.failedPath, written.failure);
    } else {
        RememberWhatWentOut(written.refusedLanguages);
        EndDelivery(catalogue::OutputWay::ExportToText,
                    Delivered(m_context.catalogue.Revisions(), written.refusedLanguages), true);
    }
    // The OK message depends only on allWritten, whether or not the write failed.
    if (written.allWritten)
        ShowUiMessage(kExportOk);
}

void RevisionCommands::Report()
{
    if (!HasRevisions()) {
        ShowUiMessage(kNoModify);
        return;
    }
    BeginDelivery(m_context.catalogue.Revisions());
    // The text files go into the program folder and are then mailed from there.
    const output::TextExportResult written = output::WriteTextExportFiles(m_context.catalogue, m_programFolder);
    if (!written.refusedLanguages.empty())
        ShowUncarriedLanguages(written.refusedLanguages); // the other languages still go
    // No failed path and no files written means nothing was left to send. When no language was
    // refused either, the no-changes message is shown; otherwise the language message has already
    // said why.
    if (!written.failedPath.empty() || written.paths.empty()) {
        EndDelivery(catalogue::OutputWay::Report, m_context.catalogue.Revisions(), false);
        if (!written.failedPath.empty())
            ShowWriteFailed(written.failedPath, written.failure);
        else if (written.refusedLanguages.empty())
            ShowUiMessage(kNoModify);
        return;
    }
    // The subject and recipient are read from the settings file in the program folder.
    const output::MailSettings settings = output::ReadMailSettings(m_programFolder + catalogue::kSettingsFileName);
    // The mail client's hand-off is modal: the window takes no input, but
    // it keeps painting while xdg-email runs.
    m_window->setEnabled(false);
    // The callback pumps Qt events while the mail program runs, so the disabled window still
    // repaints.
    const bool sent = output::SendReportMail({settings.subject, settings.sendTo, written.paths}, output::kMailProgram,
                                             [] { QCoreApplication::processEvents(); });
    EnableWindow();
    // When the hand-off fails, the delivery ends as not arrived and the no-association message is
    // shown.
    if (!sent) {
        EndDelivery(catalogue::OutputWay::Report, m_context.catalogue.Revisions(), false);
        ShowUiMessage(kNoAssociation);
        return;
    }
    RememberWhatWentOut(written.refusedLanguages);
    EndDelivery(catalogue::OutputWay::Report, Delivered(m_context.catalogue.Revisions(), written.refusedLanguages),
                true);
}

void RevisionCommands::RevisionNote()
{
    // The note file in the program folder is opened with the desktop's handler for it, and the
    // result is not checked.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(m_programFolder) + QStringLiteral("RevisionNote.htm")));
}

namespace {

// Returns the message key and sets `fallback` through the reference. TakenBack gets empty strings,
// and TakeBack skips those items before calling this.
const char16_t* VerdictKey(journal::TakeBackVerdict verdict, const char*& fallback)
{
    switch (verdict) {
    case journal::TakeBackVerdict::AlreadyOld:
        fallback = "the installation holds the old text already";
        return u"IDS_TAKE_BACK_ALREADY_OLD";
    case journal::TakeBackVerdict::ChangedSince:
        fallback = "changed since: the file holds neither the old nor the new text; left as it is";
        return u"IDS_TAKE_BACK_CHANGED";
    case journal::TakeBackVerdict::CreatedElement:
        fallback = "not undoable: the edit gave the string its first text in this language";
        return u"IDS_TAKE_BACK_CREATED";
    case journal::TakeBackVerdict::SeveralOldTexts:
        fallback = "not undoable: the strings held different texts before";
        return u"IDS_TAKE_BACK_SEVERAL";
    case journal::TakeBackVerdict::TakenBack:
        break;
    }
    fallback = "";
    return u"";
}

} // namespace

journal::TakeBackPlan RevisionCommands::TakeBack(catalogue::OutputWay way, const std::vector<journal::SentEdit>& chosen)
{
    using catalogue::OutputWay;
    // While the package runs, an empty plan is returned and nothing is tried.
    if (IsReviserRunning())
        return {};
    // Only the installation Save wrote to can be checked for later changes.
    journal::TakeBackPlan plan = journal::PlanTakeBack(
        chosen, way == OutputWay::Save ? journal::InstallationTextsNow(m_programFolder) : journal::CurrentTexts{});
    bool delivered = false;
    bool everyLanguageCarried = false;
    if (!plan.record.empty()) {
        if (way == OutputWay::Save) {
            // The window is disabled as StartReviser expects, and StartReviser enables it again
            // itself on failure.
            m_window->setEnabled(false);
            delivered = StartReviser(plan.record, everyLanguageCarried);
        } else if (way == OutputWay::ExportToFile) {
            const QString path = FileDialogs::SaveFileName(m_window, kExportProposedName, kExportFilter);
            // A cancelled dialog skips the write through short-circuiting, so delivered stays
            // false.
            delivered = !path.isEmpty() && WritePackage(path.toStdString(), plan.record, everyLanguageCarried);
        } else {
            // Every way other than Save and ExportToFile writes the plan's record as text files
            // into a folder the user picks.
            const QString folder = FileDialogs::ExistingFolder();
            if (!folder.isEmpty()) {
                const output::TextExportResult written =
                    output::WriteTextExportRecord(plan.record, folder.toStdString());
                if (!written.failedPath.empty())
                    ShowWriteFailed(written.failedPath, written.failure);
                delivered = written.failedPath.empty();
            }
        }
    }
    if (!delivered) {
        // A cleared record tells the caller that nothing went out.
        plan.record.clear();
    } else if (way == OutputWay::Save) {
        // Marked once the run has ended well (FinishDelivery).
        BeginDelivery(plan.record);
        // Like Save, a take-back run is marked and reverted only in FinishDelivery, once the run
        // has ended well.
        Delivery delivery;
        delivery.record = plan.record;
        delivery.takeBack = true;
        delivery.items = plan.items;
        m_delivery = std::move(delivery);
    } else {
        // Files were written at once, so the delivery begins and ends as arrived in one go, and
        // the pending edits are reverted.
        BeginDelivery(plan.record);
        EndDelivery(way, plan.record, true, true);
        RevertTakenBack(plan.items);
    }

    QStringList left;
    for (const journal::TakeBackItem& item : plan.items) {
        if (item.verdict == journal::TakeBackVerdict::TakenBack)
            continue;
        const char* fallback = nullptr;
        const char16_t* key = VerdictKey(item.verdict, fallback);
        // Each edit not taken back becomes one line. For example, for an edit of "Open" to
        // "Öffnen" whose text was changed since, the line reads de: "Open" → "Öffnen": followed by
        // the changed-since reason. The list is shown even when nothing was delivered.
        left << QString::fromStdU16String(Utf8ToUtf16(item.edit.languageCode)) + QStringLiteral(": \"") +
                    QString::fromStdU16String(Utf8ToUtf16(item.edit.english)) + QStringLiteral("\" → \"") +
                    QString::fromStdU16String(Utf8ToUtf16(item.edit.newText)) + QStringLiteral("\": ") +
                    UiString(m_context.uiStringTable.get(), key, fallback);
    }
    if (!left.isEmpty())
        ShowUiMessage(u"IDS_TAKE_BACK_LEFT", "These edits were not taken back:", left.join(QLatin1Char('\n')));
    else if (delivered && way != OutputWay::Save)
        ShowUiMessage(kExportOk);
    return plan;
}

void RevisionCommands::RevertTakenBack(const std::vector<journal::TakeBackItem>& items)
{
    // An edit of this run still pending with the text taken back would go
    // out again with the next Save.
    std::vector<session::EditKey> reverted;
    for (const journal::TakeBackItem& item : items) {
        if (item.verdict != journal::TakeBackVerdict::TakenBack)
            continue;
        // An edit is reverted only while its pending text still equals the taken-back text. For
        // example, a pending "Öffnen" is reverted, but "Aufmachen", typed since, stays.
        const catalogue::RevisionRecord& record = m_context.catalogue.Revisions();
        const auto language = record.find(item.edit.languageCode);
        if (language == record.end())
            continue;
        const auto text = language->second.find(item.edit.english);
        if (text != language->second.end() && text->second == item.edit.newText)
            reverted.emplace_back(item.edit.languageCode, item.edit.english);
    }
    // With a session, the reverts go through it as a revert source; otherwise each one goes
    // straight to the catalogue.
    if (m_session)
        m_session->RevertEdits(session::EditSource::Revert, reverted);
    else
        for (const session::EditKey& key : reverted)
            m_context.catalogue.RevertModification(key.first, key.second);
}

bool RevisionCommands::SettleDrafts()
{
    // With no session or no drafts, there is nothing to ask.
    if (!m_session || m_session->DraftCount() == 0)
        return true;
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = UiString(strings, u"IDS_ERR_LEAVE_DRAFTS",
                            "%1 translations typed in the editor pane were not accepted yet. Accept them as edits? "
                            "No lets them go.")
                       .replace(QLatin1String("%1"), QString::number(m_session->DraftCount()));
    request.buttons = MessageButtons::YesNoCancel; // Enter keeps them
    request.rightToLeft = m_context.uiRightToLeft;
    switch (MessageBoxes::Show(m_window, request)) {
    case MessageAnswer::Yes:
        break;
    case MessageAnswer::No:
        m_session->DropDrafts();
        return true;
    // Cancel, and any other answer, keeps the window open.
    default:
        return false;
    }
    // Accepted drafts become edits. Those whose format symbols differ from the English are refused
    // and remain drafts.
    const std::vector<session::EditKey> refused = m_session->AcceptDrafts();
    if (refused.empty())
        return true;
    // the window stays open for them: they are still drafts, and journaled
    QStringList names;
    for (const session::EditKey& key : refused)
        names << QString::fromStdU16String(journal::ShownPlainly(key.second));
    ShowUiMessage(u"IDS_ERR_LEAVE_DRAFTS_REFUSED",
                  "The format symbols of these typed translations differ from the English; they were not "
                  "accepted and stay in the editor pane:",
                  names.join(QLatin1Char('\n')));
    return false;
}

bool RevisionCommands::MayClose()
{
    // The checks run in order: a running package, then the drafts, then the unsaved and unreported
    // flags.
    if (IsReviserRunning())
        return false;
    if (!SettleDrafts())
        return false;
    const output::CloseQuestion question = output::ChooseCloseQuestion(m_context.catalogue.HasUnsavedRevisions(),
                                                                       m_context.catalogue.HasUnreportedRevisions());
    if (question == output::CloseQuestion::None)
        return true;
    MessageRequest request;
    request.caption = ApplicationTitle();
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    // The question's own text comes first, then the common tail on the next line, both taken from
    // the UI table without fallbacks.
    request.text = UiString(strings, Utf8ToUtf16(output::CloseQuestionKey(question))) + QLatin1Char('\n') +
                   UiString(strings, Utf8ToUtf16(output::kCloseQuestionTail));
    request.buttons = MessageButtons::YesNo;
    request.defaultNo = true; // Yes lets the edits go
    request.rightToLeft = m_context.uiRightToLeft;
    // Only an explicit Yes lets the window close.
    if (MessageBoxes::Show(m_window, request) != MessageAnswer::Yes)
        return false;
    // The user let the edits go: the next start does not offer them.
    m_context.catalogue.MarkDiscarded();
    return true;
}

} // namespace lingua::editor::ui
