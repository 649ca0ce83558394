#include "editor/ui/RevisionCommands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStringList>
#include <QTimerEvent>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/ProgramFiles.h"
#include "editor/output/CloseQuestion.h"
#include "editor/output/MailSender.h"
#include "editor/output/MailSettings.h"
#include "editor/output/ReviserPackageWriter.h"
#include "editor/output/RevisionDocument.h"
#include "editor/output/TextExport.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"
#include "platform/DebugOutput.h"
#include "platform/Executable.h"
#include "platform/ProgramPath.h"
#include "platform/WriteAccess.h"

namespace lingua::editor::ui {

namespace {

constexpr const char16_t* kNoModify = u"IDS_ERR_NO_MODIFY";
constexpr const char16_t* kExportOk = u"IDS_EXPORT_OK";
constexpr const char16_t* kNoAssociation = u"IDS_ERR_NOASSOC";

// The part of the record that a delivery carried: every language but the
// refused ones.
catalogue::RevisionRecord Delivered(const catalogue::RevisionRecord& record, const std::vector<std::string>& refused)
{
    catalogue::RevisionRecord delivered = record;
    for (const std::string& code : refused)
        delivered.erase(code);
    return delivered;
}

} // namespace

const QString RevisionCommands::kTemporaryReviserName =
    QStringLiteral("LinguaPatcher") + QString::fromUtf8(platform::kExecutableSuffix);
const QString RevisionCommands::kExportProposedName =
    QStringLiteral("LPatch") + QString::fromUtf8(platform::kExecutableSuffix);
const QString RevisionCommands::kExportFilter =
    QStringLiteral("Self-Extract (*") + QString::fromUtf8(platform::kExecutableSuffix) + QStringLiteral(")");

RevisionCommands::RevisionCommands(QWidget* window, catalogue::AppContext& context, std::string programFolder)
    : QObject(window), m_window(window), m_context(context), m_programFolder(std::move(programFolder))
{}

RevisionCommands::~RevisionCommands() = default;

std::string RevisionCommands::TemporaryReviserPath() const
{
    return m_programFolder + kTemporaryReviserName.toStdString();
}

void RevisionCommands::ShowUiMessage(const char16_t* key, const char* fallback, const QString& detail)
{
    MessageRequest request;
    request.caption = ApplicationTitle();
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
        QString name = QLatin1Char('"') + QString::fromStdU16String(wide) + QLatin1Char('"');
        for (const catalogue::LanguageInfo& language : m_context.languages)
            if (language.code == wide && !language.name.empty())
                name = QString::fromStdU16String(language.name) + QStringLiteral(" (") + name + QLatin1Char(')');
        names << name;
    }
    platform::DebugOutput("LinguaDesk! Language code cannot be written: " +
                          names.join(QStringLiteral(", ")).toStdString());
    ShowUiMessage(kLanguageCodeKey, kLanguageCodeFallback, names.join(QStringLiteral(", ")));
}

void RevisionCommands::ShowWriteFailed(const std::string& path, const platform::FileResult& failure)
{
    const std::string line = path + " (" + failure.Reason() + ")";
    platform::DebugOutput("LinguaDesk! Could not be written: " + line);
    ShowUiMessage(kWriteFailedKey, kWriteFailedFallback, QString::fromUtf8(line));
}

bool RevisionCommands::HasRevisions() const
{
    return !m_context.catalogue.Revisions().empty();
}

bool RevisionCommands::WritePackage(const std::string& path, bool& everyLanguageCarried)
{
    const catalogue::RevisionRecord& record = m_context.catalogue.Revisions();
    const std::vector<std::string> uncarried = output::UncarriedLanguages(record);
    everyLanguageCarried = uncarried.empty();
    if (uncarried.size() == record.size()) {
        ShowUncarriedLanguages(uncarried); // a package would carry nothing
        return false;
    }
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
    ShowWriteFailed(path, written);
    return false;
}

void RevisionCommands::EnableWindow()
{
    m_window->setEnabled(true);
}

void RevisionCommands::Save()
{
    if (IsReviserRunning())
        return;
    m_window->setEnabled(false);
    if (!HasRevisions()) {
        ShowUiMessage(kNoModify);
        EnableWindow();
        return;
    }
    // The temporary package is a program this user runs: it goes only into a
    // folder of the user's own, where no one else can swap it before it starts.
    if (const int error = platform::FolderWriteError(m_programFolder);
        error == EACCES || error == EROFS || (error == 0 && !platform::FolderOwnedByUser(m_programFolder))) {
        // Nothing is tried and nothing is lost: the revisions stay unsaved.
        ShowUiMessage(kFolderNotWritableKey, kFolderNotWritableFallback);
        EnableWindow();
        return;
    }
    const std::string path = TemporaryReviserPath();
    bool everyLanguageCarried = false;
    if (!WritePackage(path, everyLanguageCarried)) {
        std::remove(path.c_str());
        EnableWindow();
        return;
    }
    if (m_reviser.Start(path, {}) != platform::SpawnResult::Started) {
        // The edits went nowhere: the close-time question must still ask.
        EnableWindow(); // the file stays; the next Save replaces it
        return;
    }
    // Only edits that went out are saved; a refused language keeps the flag.
    if (everyLanguageCarried)
        m_context.catalogue.ClearUnsavedRevisions();
    const catalogue::RevisionRecord& record = m_context.catalogue.Revisions();
    m_context.catalogue.MarkWentOut(catalogue::OutputWay::Save, Delivered(record, output::UncarriedLanguages(record)));
    m_pollTimer = startTimer(kPollMilliseconds);
}

void RevisionCommands::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_pollTimer || m_reviser.Poll() == platform::ProcessState::Running)
        return;
    killTimer(m_pollTimer);
    m_pollTimer = 0;
    std::remove(TemporaryReviserPath().c_str());
    EnableWindow();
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
    const QString path = FileDialogs::SaveFileName(m_window, kExportProposedName, kExportFilter);
    if (path.isEmpty())
        return;
    // With a refused language the user was told so instead, and its edits
    // stay unsaved.
    bool everyLanguageCarried = false;
    if (!WritePackage(path.toStdString(), everyLanguageCarried))
        return;
    const catalogue::RevisionRecord& record = m_context.catalogue.Revisions();
    m_context.catalogue.MarkWentOut(catalogue::OutputWay::ExportToFile,
                                    Delivered(record, output::UncarriedLanguages(record)));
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
    const output::TextExportResult written = output::WriteTextExportFiles(m_context.catalogue, folder.toStdString());
    if (!written.refusedLanguages.empty())
        ShowUncarriedLanguages(written.refusedLanguages);
    if (!written.failedPath.empty())
        ShowWriteFailed(written.failedPath, written.failure);
    else
        m_context.catalogue.MarkWentOut(catalogue::OutputWay::ExportToText,
                                        Delivered(m_context.catalogue.Revisions(), written.refusedLanguages));
    if (written.allWritten)
        ShowUiMessage(kExportOk);
}

void RevisionCommands::Report()
{
    if (!HasRevisions()) {
        ShowUiMessage(kNoModify);
        return;
    }
    const output::TextExportResult written = output::WriteTextExportFiles(m_context.catalogue, m_programFolder);
    if (!written.refusedLanguages.empty())
        ShowUncarriedLanguages(written.refusedLanguages); // the other languages still go
    if (!written.failedPath.empty()) {
        ShowWriteFailed(written.failedPath, written.failure);
        return;
    }
    if (written.paths.empty()) {
        if (written.refusedLanguages.empty())
            ShowUiMessage(kNoModify);
        return;
    }
    const output::MailSettings settings = output::ReadMailSettings(m_programFolder + catalogue::kSettingsFileName);
    // The mail client's hand-off is modal: the window takes no input, but
    // it keeps painting while xdg-email runs.
    m_window->setEnabled(false);
    const bool sent = output::SendReportMail({settings.subject, settings.sendTo, written.paths}, output::kMailProgram,
                                             [] { QCoreApplication::processEvents(); });
    EnableWindow();
    if (!sent) {
        ShowUiMessage(kNoAssociation);
        return;
    }
    m_context.catalogue.MarkWentOut(catalogue::OutputWay::Report,
                                    Delivered(m_context.catalogue.Revisions(), written.refusedLanguages));
}

void RevisionCommands::RevisionNote()
{
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(m_programFolder) + QStringLiteral("RevisionNote.htm")));
}

bool RevisionCommands::MayClose()
{
    if (IsReviserRunning())
        return false;
    const output::CloseQuestion question = output::ChooseCloseQuestion(m_context.catalogue.HasUnsavedRevisions(),
                                                                       m_context.catalogue.HasUnreportedRevisions());
    if (question == output::CloseQuestion::None)
        return true;
    MessageRequest request;
    request.caption = ApplicationTitle();
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    request.text = UiString(strings, Utf8ToUtf16(output::CloseQuestionKey(question))) + QLatin1Char('\n') +
                   UiString(strings, Utf8ToUtf16(output::kCloseQuestionTail));
    request.buttons = MessageButtons::YesNo;
    request.rightToLeft = m_context.uiRightToLeft;
    if (MessageBoxes::Show(m_window, request) != MessageAnswer::Yes)
        return false;
    // The user let the edits go: the next start does not offer them.
    m_context.catalogue.MarkDiscarded();
    return true;
}

} // namespace lingua::editor::ui
