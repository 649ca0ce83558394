/*
 * Runs the main window's translation-memory commands on the run's memory worker, plus a machine
 * translator created on first need. AddTo builds the Translation memory submenu, including a
 * checkable item for each catalogue language that fits the reference id range; the other public
 * methods carry out those commands. Suggestions are shown in two rounds: first what the window
 * thread gathers from the catalogue and the machine, then the same set re-ranked with the memory's
 * matches once the worker answers. Outcomes and failures reach the user through RevisionCommands'
 * UI messages, and ShowMemoryNotice follows each use of the memory. The reference language codes
 * come from the user settings and are saved back on each toggle; machine modes are cached per
 * language code.
 */
#include "editor/ui/MemoryCommands.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <ctime>

#include "common/FileReading.h"
#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/machine/MachinePairs.h"
#include "editor/memory/Tmx.h"
#include "editor/session/PreTranslation.h"
#include "editor/session/SuggestionSources.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ConcordanceDlg.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/MemoryAccess.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/RevisionCommands.h"
#include "editor/ui/SuggestionsPanel.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "platform/FileReplacer.h"
#include "platform/SystemLanguage.h"

namespace lingua::editor::ui {

namespace {

// Used both by the import's open dialog and by the export's save dialog.
const QString kTmxFilter = QStringLiteral("TMX (*.tmx)");
// A memory file far larger than any a translator exchanges is refused
// before it is read.
constexpr std::uint64_t kMaxTmxBytes = 1ull << 30;

} // namespace

// Parented to the window, so Qt deletes it along with the window. The reference codes are read
// from the settings once, here.
MemoryCommands::MemoryCommands(QWidget* window, catalogue::AppContext& context, session::EditSession& session,
                               ui::RevisionCommands& revisionCommands)
    : QObject(window), m_window(window), m_context(context), m_session(session), m_revisionCommands(revisionCommands),
      m_referenceCodes(UserSettings::LoadReferenceLanguages())
{}

MemoryCommands::~MemoryCommands() = default;

// The reference items take ids counting up from ID_REFERENCE_FIRST, and the loop stops at the
// first id past ID_REFERENCE_LAST. For example, with ten ids free and twelve languages, the last
// two languages get no item. Language names are added with nameFromFile set, so an '&' in them is
// shown as is. An item starts checked when its code is among the saved reference codes.
void MemoryCommands::AddTo(QMenu* tools, const AddCommand& addCommand)
{
    using Ids = CLinguaDeskDlg;
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    const QString more = QStringLiteral("...");
    QMenu* memory = tools->addMenu(UiString(strings, u"IDS_MEMORY", "&Translation memory"));
    memory->setObjectName(QStringLiteral("memoryMenu"));
    addCommand(memory, Ids::ID_PRETRANSLATE, UiString(strings, u"IDS_PRETRANSLATE", "&Pre-translate"), false);
    addCommand(memory, Ids::ID_PRETRANSLATE_MACHINE,
               UiString(strings, u"IDS_PRETRANSLATE_MACHINE", "Pre-translate with &machine translation"), false);
    // Ctrl+K is set on the action that addCommand returns.
    addCommand(memory, Ids::ID_CONCORDANCE, UiString(strings, u"IDS_CONCORDANCE", "&Concordance") + more, false)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    addCommand(memory, Ids::ID_MEMORY_IMPORT, UiString(strings, u"IDS_MEMORY_IMPORT", "&Import TMX") + more, false);
    addCommand(memory, Ids::ID_MEMORY_EXPORT, UiString(strings, u"IDS_MEMORY_EXPORT", "&Export TMX") + more, false);
    addCommand(memory, Ids::ID_SHARED_MEMORY, UiString(strings, u"IDS_SHARED_MEMORY", "&Shared memory") + more, false);
    QMenu* references = memory->addMenu(UiString(strings, u"IDS_REFERENCE_LANGUAGES", "&Reference languages"));
    references->setObjectName(QStringLiteral("referenceMenu"));
    for (std::size_t i = 0; i < m_context.languages.size(); ++i) {
        const int id = Ids::ID_REFERENCE_FIRST + static_cast<int>(i);
        if (id > Ids::ID_REFERENCE_LAST)
            break;
        QAction* action = addCommand(references, id, QString::fromStdU16String(m_context.languages[i].name), true);
        action->setCheckable(true);
        const std::string code = Utf16ToUtf8(m_context.languages[i].code);
        action->setChecked(std::find(m_referenceCodes.begin(), m_referenceCodes.end(), code) != m_referenceCodes.end());
    }
}

void MemoryCommands::AddSuggestions(CEditDlg& edit, const catalogue::TextEntry& entry)
{
    // When ui::AddSuggestions returns null, the dialog gets no panel and nothing is offered.
    if (SuggestionsPanel* panel = ui::AddSuggestions(edit, m_context.uiStringTable.get(), {}, LanguageNames(), true))
        OfferSuggestions(*panel, entry);
}

void MemoryCommands::OfferSuggestions(SuggestionsPanel& panel, const catalogue::TextEntry& entry)
{
    // Each ranking keeps at most this many suggestions.
    constexpr std::size_t kCount = SuggestionsPanel::kMostShown;
    // the catalogue is the window thread's: what it offers is gathered here
    auto found = std::make_shared<std::vector<memory::Suggestion>>(
        session::SuggestionsWithoutMemory(m_context.catalogue, m_session.Suggester(), entry, m_referenceCodes));
    if (auto proposal = MachineProposal(entry))
        found->push_back(std::move(*proposal));
    // The row's current text is passed to both rankings, so the first and second showings are
    // ranked against the same text.
    const std::string own(m_context.catalogue.RowText(entry));
    panel.ShowSuggestions(session::RankSuggestions(*found, own, kCount), true);

    // Copies the English text and the language code, so the job on the worker never touches
    // `entry` or the catalogue.
    const std::string english(entry.english);
    const std::string language = m_context.catalogue.LanguageCode();
    auto fromMemory = std::make_shared<std::vector<memory::Suggestion>>();
    // The job reads this flag on the worker. When the panel no longer wants suggestions, the
    // memory is not asked at all.
    std::shared_ptr<const std::atomic<bool>> wanted = panel.Wanted();
    // These guards let the reply skip a panel or window destroyed while the worker was busy.
    QPointer<SuggestionsPanel> target(&panel);
    QPointer<QWidget> window(m_window);
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    const bool rightToLeft = m_context.uiRightToLeft;
    RunMemory().Submit(
        [wanted, english, language, fromMemory](memory::MemoryWithFallback& memory) {
            if (*wanted) // a failure offers none
                memory::MemorySuggestions(memory, english, language, *fromMemory);
        },
        [target, found, fromMemory, own, window, strings, rightToLeft] {
            if (target) {
                // The memory's matches are appended to the first round's set, and the whole set is
                // ranked again, so a memory match can displace an earlier one.
                found->insert(found->end(), fromMemory->begin(), fromMemory->end());
                target->ShowSuggestions(session::RankSuggestions(std::move(*found), own, kCount), false);
            }
            if (window) // else the next window tells
                ShowMemoryNotice(window, strings, rightToLeft);
        });
}

// Looks up the installed engine pairs once per language code, first by that code, then by the
// locale name built from the language's primary and sub ids. An empty result is cached as well, so
// a language without a pair is not looked up again. Without a current language the result is empty
// and nothing is cached.
std::string MemoryCommands::MachineMode()
{
    const catalogue::LanguageInfo* language = m_context.currentLanguage;
    if (!language)
        return {};
    const std::string code = Utf16ToUtf8(language->code);
    auto known = m_machineModes.find(code);
    if (known == m_machineModes.end()) {
        const std::vector<machine::MachinePair> pairs = machine::InstalledPairs();
        std::string mode = machine::ModeFor(pairs, code);
        if (mode.empty())
            mode = machine::ModeFor(
                pairs, platform::LocaleNameFromLanguageId(language->primaryLanguageId, language->subLanguageId));
        known = m_machineModes.emplace(code, mode).first;
    }
    return known->second;
}

machine::MachineTranslator& MemoryCommands::Machine()
{
    // The translator is created on first use and kept for the window's lifetime.
    if (!m_machine)
        m_machine = std::make_unique<machine::MachineTranslator>();
    return *m_machine;
}

std::optional<memory::Suggestion> MemoryCommands::MachineProposal(const catalogue::TextEntry& entry)
{
    // Checks run in order: an empty English text or a missing mode gives no proposal.
    if (entry.english.empty())
        return std::nullopt;
    const std::string mode = MachineMode();
    if (mode.empty())
        return std::nullopt;
    // Called only so that m_machine exists before it is used directly below.
    Machine();
    std::string notice = m_machine->TakeNotice();
    std::vector<std::optional<std::string>> proposals;
    // With a pending notice, no proposal is attempted. An engine that is not ready is only warmed
    // up, and this call returns nothing. Otherwise, a successful Suggest whose first proposal is
    // present becomes a Machine suggestion.
    if (notice.empty() && !m_machine->Ready(mode))
        m_machine->WarmUp(mode); // loading takes seconds: this string goes without
    else if (notice.empty() && m_machine->Suggest(mode, {std::string(entry.english)}, proposals, notice) &&
             proposals.front())
        return memory::Suggestion{
            memory::SuggestionKind::Machine, 0, std::string(entry.english), *proposals.front(), mode, 0, {}};
    // A notice, whether taken earlier or set by Suggest, is shown at most once for this
    // MemoryCommands.
    if (!notice.empty() && !m_machineNoticeShown) {
        m_machineNoticeShown = true;
        m_revisionCommands.ShowUiMessage(u"IDS_MACHINE_FAILED",
                                         "Machine suggestions are not available:", QString::fromStdString(notice));
    }
    return std::nullopt;
}

std::map<std::string, QString> MemoryCommands::LanguageNames() const
{
    std::map<std::string, QString> names;
    for (const catalogue::LanguageInfo& language : m_context.languages)
        names[Utf16ToUtf8(language.code)] = QString::fromStdU16String(language.name);
    return names;
}

void MemoryCommands::PreTranslate(bool withMachine)
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    session::MachineProposals machine;
    // Without a pair, the user is told, and `machine` stays empty, so only the memory fills.
    if (withMachine) {
        const std::string mode = MachineMode();
        if (mode.empty())
            m_revisionCommands.ShowUiMessage(u"IDS_MACHINE_NO_PAIR",
                                             "No machine translation from English to this language is installed "
                                             "(the README says how to add one); the memory alone fills.");
        else
            machine = [this, mode](const std::vector<std::string>& english,
                                   std::vector<std::optional<std::string>>& proposals,
                                   std::string& notice) { return Machine().Suggest(mode, english, proposals, notice); };
    }
    // PreTranslate runs to the end before returning, so the wait cursor covers all of it. Each set
    // is matched by one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor); // an engine takes a second to load
    const session::PreTranslation done = session::PreTranslate(m_session, RunMemory(), machine);
    QApplication::restoreOverrideCursor();
    ShowMemoryNotice(m_window, strings, m_context.uiRightToLeft);
    // `machine` is empty both when withMachine is false and when no pair was found. In either case
    // the memory-only message is shown; the machine variant lists both counts on two lines.
    if (machine)
        m_revisionCommands.ShowUiMessage(
            u"IDS_PRETRANSLATED_MACHINE",
            "Untranslated texts filled from the translation memory, and by machine translation (Show: "
            "Machine-made, unchecked lists these; each keeps its mark until you accept or change it):",
            QStringLiteral("%1\n%2").arg(done.fromMemory).arg(done.fromMachine));
    else
        m_revisionCommands.ShowUiMessage(u"IDS_PRETRANSLATED",
                                         "Untranslated texts filled from the translation memory (Pending edits lists "
                                         "them):",
                                         QString::number(done.fromMemory));
    if (!done.machineNotice.empty())
        m_revisionCommands.ShowUiMessage(u"IDS_MACHINE_FAILED", "Machine suggestions are not available:",
                                         QString::fromStdString(done.machineNotice));
    // A memory read failure is told last, with the worker's own error text.
    if (!done.memoryRead)
        m_revisionCommands.ShowUiMessage(
            u"IDS_MEMORY_FAILED", "The translation memory failed:", QString::fromStdString(RunMemory().LastError()));
}

void MemoryCommands::Concordance()
{
    // The notice is shown before the modal dialog starts, so it does not wait for the dialog to
    // close.
    ConcordanceDlg concordance(m_context, &RunMemory(), m_window);
    ShowMemoryNotice(m_window, m_context.uiStringTable.get(), m_context.uiRightToLeft);
    concordance.exec();
}

void MemoryCommands::ImportTmx()
{
    const QString path = FileDialogs::OpenFileName(m_window, kTmxFilter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    std::string document;
    // A file that cannot be read, or that is over the size limit, is refused before the memory is
    // touched.
    if (!ReadWholeFile(path.toStdString(), document, kMaxTmxBytes)) {
        m_revisionCommands.ShowUiMessage(
            u"IDS_MEMORY_IMPORT_REFUSED",
            "The file was not imported; nothing of it was kept:", path + QStringLiteral(" (cannot be read)"));
        return;
    }
    memory::TmxReading reading;
    memory::TmxProblem problem;
    const bool imported =
        memory::ImportTmx(RunMemory(), document, static_cast<std::int64_t>(std::time(nullptr)), reading, problem);
    ShowMemoryNotice(m_window, m_context.uiStringTable.get(), m_context.uiRightToLeft);
    if (!imported) {
        const QString where =
            problem.line ? QStringLiteral("%1, line %2: ").arg(path).arg(problem.line) : path + QStringLiteral(": ");
        m_revisionCommands.ShowUiMessage(
            u"IDS_MEMORY_IMPORT_REFUSED",
            "The file was not imported; nothing of it was kept:", where + QString::fromStdString(problem.reason));
        return;
    }
    // The count shown is the number of units the reading produced.
    m_revisionCommands.ShowUiMessage(
        u"IDS_MEMORY_IMPORTED", "Translations added to the translation memory:", QString::number(reading.units.size()));
}

void MemoryCommands::ExportTmx()
{
    const QString path = FileDialogs::SaveFileName(m_window, QStringLiteral("TranslationMemory.tmx"), kTmxFilter);
    if (path.isEmpty())
        return;
    memory::TmxWriting writing;
    // The memory is read into `writing` before the file is opened, so a read failure leaves any
    // existing file untouched.
    const bool read = memory::ExportTmx(RunMemory(), writing);
    ShowMemoryNotice(m_window, m_context.uiStringTable.get(), m_context.uiRightToLeft);
    if (!read) {
        m_revisionCommands.ShowUiMessage(
            u"IDS_MEMORY_FAILED", "The translation memory failed:", QString::fromStdString(RunMemory().LastError()));
        return;
    }
    // Begin, Write and Commit each run only when the step before succeeded. The first failing
    // step's result is what ShowWriteFailed reports.
    platform::FileReplacer file;
    platform::FileResult written = file.Begin(path.toStdString(), 0, 0644);
    if (written)
        written = file.Write(writing.document);
    if (written)
        written = file.Commit();
    if (!written) {
        m_revisionCommands.ShowWriteFailed(path.toStdString(), written);
        return;
    }
    // For example, 120 written and 3 left out give "120", then a new line with the left-out text
    // and 3.
    QString detail = QString::number(writing.written);
    if (writing.unwritable > 0)
        detail += QLatin1Char('\n') +
                  UiString(m_context.uiStringTable.get(), u"IDS_MEMORY_UNWRITABLE",
                           "Left out, as TMX cannot carry their control characters:") +
                  QLatin1Char(' ') + QString::number(writing.unwritable);
    m_revisionCommands.ShowUiMessage(u"IDS_MEMORY_EXPORTED", "Translations written:", detail);
}

void MemoryCommands::SharedMemory()
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    // The field starts with the saved connection, and the entered text is trimmed before use.
    QInputDialog ask(m_window);
    ask.setObjectName(QStringLiteral("sharedMemoryDialog"));
    ask.setLayoutDirection(m_context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    ask.setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_SHARED_MEMORY", "&Shared memory")));
    ask.setLabelText(UiString(strings, u"IDS_SHARED_MEMORY_PROMPT",
                              "PostgreSQL connection (host=... dbname=... user=...), empty for the memory on this "
                              "computer. The password belongs in ~/.pgpass:"));
    ask.setTextValue(QString::fromStdString(UserSettings::LoadMemoryConnection()));
    if (ask.exec() != QDialog::Accepted)
        return;
    const std::string connection = ask.textValue().trimmed().toStdString();
    // A connection that carries a password is neither saved nor used.
    if (memory::ConnectionHasPassword(connection)) {
        m_revisionCommands.ShowUiMessage(u"IDS_MEMORY_PASSWORD",
                                         "A password is not kept in the settings: put it in ~/.pgpass. Nothing was "
                                         "changed.");
        return;
    }
    UserSettings::SaveMemoryConnection(connection);
    // Dropping the worker makes RunMemory below open a new one with the connection just saved.
    SetRunMemory(nullptr);
    // the worker opens it; what went wrong is told when it has tried
    QPointer<QWidget> window(m_window);
    const bool rightToLeft = m_context.uiRightToLeft;
    // The empty job only makes the worker open the memory; its reply shows any notice once the
    // opening has been tried.
    RunMemory().Submit([](memory::MemoryWithFallback&) {},
                       [window, strings, rightToLeft] {
                           if (window)
                               ShowMemoryNotice(window, strings, rightToLeft);
                       });
}

void MemoryCommands::ToggleReferenceLanguage(int id)
{
    // An id below ID_REFERENCE_FIRST wraps to a very large unsigned index, so it is ignored like
    // any index past the languages.
    const std::size_t index = static_cast<std::size_t>(id - CLinguaDeskDlg::ID_REFERENCE_FIRST);
    if (index >= m_context.languages.size())
        return;
    const std::string code = Utf16ToUtf8(m_context.languages[index].code);
    const auto found = std::find(m_referenceCodes.begin(), m_referenceCodes.end(), code);
    // A code that is absent is added and shown; a code that is present is removed. The list is
    // saved at once either way.
    const bool shown = found == m_referenceCodes.end();
    if (shown)
        m_referenceCodes.push_back(code);
    else
        m_referenceCodes.erase(found);
    UserSettings::SaveReferenceLanguages(m_referenceCodes);
    // the item toggles itself from the menu; a command sent otherwise must mark it too
    if (auto* item = m_window->findChild<QAction*>(QStringLiteral("command%1").arg(id)))
        item->setChecked(shown);
}

} // namespace lingua::editor::ui
