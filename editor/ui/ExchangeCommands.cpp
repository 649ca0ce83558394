/*
 * Wires the export and import commands into the menus and carries each one through its dialogs.
 * OnCommand routes a menu id to OnExport or OnImport. OnExport asks ExchangeExportDlg for
 * languages, scope and format, asks FileDialogs for a file or a folder, writes one PO or XLIFF
 * file per language and reports every outcome in one message through Tell. OnImport previews the
 * chosen file with the same quality checks the editor uses, shows ImportPreviewDlg, and passes the
 * accepted items to the edit session as one batch, so the import never writes to the catalogue
 * directly.
 */
#include "editor/ui/ExchangeCommands.h"
#include "editor/session/EditSession.h"

#include <QAction>
#include <QMenu>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageTagList.h"
#include "editor/exchange/ExchangeImport.h"
#include "editor/exchange/PoWriter.h"
#include "editor/exchange/XliffWriter.h"
#include "editor/ui/ExchangeExportDlg.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/ImportPreviewDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/QualityCommands.h"
#include "editor/ui/UiString.h"
#include "platform/FolderWalk.h"

namespace lingua::editor::ui {

namespace {

// Qt strings are UTF-16 and the exchange code works in UTF-8, so every crossing goes through the
// shared codec in both directions.
QString FromUtf8(const std::string& text)
{
    return QString::fromStdU16String(Utf8ToUtf16(text));
}

std::string ToUtf8(const QString& text)
{
    return Utf16ToUtf8(text.toStdU16String());
}

// A long list of problems or left-out units shows its first lines.
constexpr int kListedLines = 20;

// Keeps a report readable: 25 lines show as the first 20 and a closing "…", while exactly 20 lines
// show whole with no ellipsis.
QString Listed(const std::vector<std::string>& lines)
{
    QStringList shown;
    for (std::size_t i = 0; i < lines.size() && i < kListedLines; ++i)
        shown << FromUtf8(lines[i]);
    if (lines.size() > kListedLines)
        shown << QStringLiteral("…");
    return shown.join(QLatin1Char('\n'));
}

} // namespace

ExchangeCommands::ExchangeCommands(QWidget* window, catalogue::AppContext& context, session::EditSession& session,
                                   std::string programFolder, std::function<exchange::ExchangeScope()> currentScope)
    : QObject(window), m_window(window), m_context(context), m_programFolder(std::move(programFolder)),
      m_currentScope(std::move(currentScope)), m_session(session)
{}

// Each caption gains "..." because each command opens a dialog first; the false tells addCommand
// to use the caption as given.
void ExchangeCommands::AddTo(QMenu* exportMenu, QMenu* tools, const AddCommand& addCommand)
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    const QString more = QStringLiteral("...");
    addCommand(exportMenu, ID_EXPORT_XLIFF, UiString(strings, u"IDS_EXPORT_XLIFF", "&XLIFF") + more, false);
    addCommand(exportMenu, ID_EXPORT_PO, UiString(strings, u"IDS_EXPORT_PO", "&PO (gettext)") + more, false);
    addCommand(tools, ID_IMPORT, UiString(strings, u"IDS_IMPORT_EXCHANGE", "I&mport translations") + more, false);
}

// True means the id was one of these three commands and has been handled, so the caller stops
// looking.
bool ExchangeCommands::OnCommand(int id)
{
    switch (id) {
    case ID_EXPORT_XLIFF:
        OnExport(true);
        return true;
    case ID_EXPORT_PO:
        OnExport(false);
        return true;
    case ID_IMPORT:
        OnImport();
        return true;
    default:
        return false;
    }
}

// Every export report and every import refusal goes through this one box, with the application
// title and the UI's reading direction.
void ExchangeCommands::Tell(const QString& text) const
{
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = text;
    request.rightToLeft = m_context.uiRightToLeft;
    MessageBoxes::Show(m_window, request);
}

void ExchangeCommands::OnExport(bool xliff)
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    ExchangeExportDlg dialog(m_context, xliff, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::vector<std::string> codes = dialog.Codes();
    if (codes.empty())
        return;
    // The scope starts as the window's own filter, file choice, version list and warning kinds;
    // for an "all strings" export the first three are widened, and the warning kinds stay.
    exchange::ExchangeScope scope = m_currentScope();
    if (!dialog.CurrentFilterOnly()) {
        scope.filter = catalogue::RowFilter::All;
        scope.files = catalogue::FileChoice();
        scope.allVersions = true;
    }
    const exchange::ExchangeFormat format = dialog.Format();
    const QString extension = xliff ? QStringLiteral(".xlf") : QStringLiteral(".po");
    const QString filter = xliff ? QStringLiteral("XLIFF (*.xlf *.xliff)") : QStringLiteral("PO (*.po)");

    // One language: a file the user names; several: one file each in a folder.
    std::vector<std::string> paths;
    // A single language proposes its code plus the extension, such as "de.xlf", and a cancelled
    // save dialog ends the export with nothing written.
    if (codes.size() == 1) {
        const QString path = FileDialogs::SaveFileName(m_window, FromUtf8(codes.front()) + extension, filter);
        if (path.isEmpty())
            return;
        paths.push_back(ToUtf8(path));
    } else {
        const QString folder = FileDialogs::ExistingFolder();
        if (folder.isEmpty())
            return;
        // Fills paths index for index with codes, so the loop below can pair them; an empty path
        // marks a code that may not become a file name and is reported rather than written.
        for (const std::string& code : codes) {
            // A code from LinguaDesk.ini names a file in that folder and no other place.
            if (code.empty() || code.front() == '.' || code.find('/') != std::string::npos)
                paths.emplace_back();
            else
                paths.push_back(platform::WithTrailingSeparator(ToUtf8(folder)) + code + ToUtf8(extension));
        }
    }

    QStringList report;
    // A failure for one language does not stop the others, so each language gets its own line in
    // the report.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (paths[i].empty()) {
            report << UiString(strings, u"IDS_EXCHANGE_NOT_WRITTEN", "%1 could not be written: %2")
                          .arg(FromUtf8(codes[i]), QStringLiteral("no file name"));
            continue;
        }
        // The units are gathered again for each language code, with the same scope every time.
        const std::vector<exchange::ExchangeUnit> units = exchange::CollectUnits(m_context.catalogue, codes[i], scope);
        // Other tools know languages by tag ("zh-TW"), not by the language files' codes.
        const exchange::ExportResult result =
            format == exchange::ExchangeFormat::Po
                ? exchange::WritePoExport(units, catalogue::LocaleOfCode(m_context.languages, codes[i]), paths[i])
                : exchange::WriteXliffFile(units, catalogue::TagOfCode(m_context.languages, codes[i]), format,
                                           paths[i]);
        // A file that could not be written is reported by its path, together with the writer's
        // error text.
        if (!result.written) {
            report << UiString(strings, u"IDS_EXCHANGE_NOT_WRITTEN", "%1 could not be written: %2")
                          .arg(FromUtf8(paths[i]), FromUtf8(result.error));
            continue;
        }
        report << UiString(strings, u"IDS_EXCHANGE_WRITTEN", "%1 texts written to %2.")
                      .arg(result.unitCount)
                      .arg(FromUtf8(paths[i]));
        // Units the writer skipped are listed after its count, shortened by Listed.
        if (!result.leftOut.empty())
            report << UiString(strings, u"IDS_EXCHANGE_LEFT_OUT", "Left out:") + QLatin1Char('\n') +
                          Listed(result.leftOut);
    }
    // The whole report appears once, after every file has been tried.
    Tell(report.join(QLatin1Char('\n')));
}

void ExchangeCommands::OnImport()
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    const QString path = FileDialogs::OpenFileName(m_window, QStringLiteral("XLIFF, PO (*.xlf *.xliff *.po);;* (*)"));
    if (path.isEmpty())
        return;
    // The warnings the edit dialog would show, with the same dictionary, glossary and index.
    QString notice;
    // PrepareQuality may leave a notice, which is passed on to the preview dialog with the
    // warnings.
    const catalogue::CheckServices services = PrepareQuality(m_context, m_programFolder, &notice, m_window);
    const exchange::ImportPreview preview =
        exchange::PreviewImportFile(m_context.catalogue, ToUtf8(path), m_currentScope().checks, &services,
                                    catalogue::TaggedLanguages(m_context.languages));
    // A refused preview lists its problems and returns before any dialog or edit, so the catalogue
    // stays as it was.
    if (preview.Refused()) {
        std::vector<std::string> lines;
        for (const exchange::ExchangeProblem& problem : preview.problems)
            lines.push_back(exchange::ProblemText(problem));
        Tell(UiString(strings, u"IDS_IMPORT_REFUSED", "The file was not imported; nothing has changed.") +
             QLatin1Char('\n') + Listed(lines));
        return;
    }
    ImportPreviewDlg dialog(strings, m_context.uiRightToLeft, preview, m_window, notice);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Every accepted item becomes an edit under the catalogue's current language code, taken from
    // the preview as the dialog left it.
    session::EditBatch batch;
    batch.source = session::EditSource::Import;
    for (const exchange::ImportItem& item : exchange::AcceptedItems(dialog.Preview()))
        batch.edits.push_back({m_context.catalogue.LanguageCode(), item.english, item.newText});
    // One ApplyEdits call sends the whole import as a single batch marked as coming from an
    // import.
    m_session.ApplyEdits(batch);
}

} // namespace lingua::editor::ui
