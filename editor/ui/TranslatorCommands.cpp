/*
 * Carries the translator's Tools commands for the main window. AddTo puts their menu items in
 * place; each other method runs one command, mostly by opening a modal dialog over Window(). The
 * chosen warning kinds and the file column setting are read from UserSettings at construction,
 * kept in members, and saved again at each toggle. The list, options bar, session and versions
 * arrive through TranslatorWindow, whose refill, editRow, editEntry and showFileColumn callbacks
 * bring the window up to date after a command.
 */
#include "editor/ui/TranslatorCommands.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include <deque>
#include <vector>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/DictionaryChoice.h"
#include "editor/session/EditSession.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/CheckCaptions.h"
#include "editor/ui/HistoryDlg.h"
#include "editor/ui/PendingEditsDlg.h"
#include "editor/ui/QualityCommands.h"
#include "editor/ui/QualityView.h"
#include "editor/ui/ResultList.h"
#include "editor/ui/SearchOptionsBar.h"
#include "editor/ui/StatisticsDlg.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"

namespace lingua::editor::ui {

TranslatorCommands::TranslatorCommands(catalogue::AppContext& context, std::string programFolder,
                                       TranslatorWindow window)
    : QObject(window.window), m_context(context), m_programFolder(std::move(programFolder)),
      m_window(std::move(window)), m_checkKinds(UserSettings::LoadCheckKinds()),
      m_fileColumn(UserSettings::LoadFileColumn())
{}

void TranslatorCommands::AddTo(QMenu* tools, const AddCommand& addCommand)
{
    using Ids = CLinguaDeskDlg;
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    const QString more = QStringLiteral("...");
    tools->addSeparator();
    addCommand(tools, Ids::ID_NEXT_UNTRANSLATED, UiString(strings, u"IDS_NEXT_UNTRANSLATED", "&Next untranslated"),
               false)
        ->setShortcut(QKeySequence(Qt::Key_F8));
    addCommand(tools, Ids::ID_PREVIOUS_UNTRANSLATED,
               UiString(strings, u"IDS_PREVIOUS_UNTRANSLATED", "Pre&vious untranslated"), false)
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    addCommand(tools, Ids::ID_UNDO_EDIT, UiString(strings, u"IDS_UNDO_EDIT", "&Undo last edit"), false)
        ->setShortcut(QKeySequence::Undo);
    addCommand(tools, Ids::ID_PENDING_EDITS, UiString(strings, u"IDS_PENDING_EDITS", "&Pending edits") + more, false);
    // Without a journal (another LinguaDesk keeps it) there is no history.
    addCommand(tools, Ids::ID_HISTORY, UiString(strings, u"IDS_HISTORY", "Sent edits &history") + more, false)
        ->setEnabled(m_window.session->Journal() != nullptr);
    addCommand(tools, Ids::ID_STATISTICS, UiString(strings, u"IDS_STATISTICS", "&Statistics") + more, false);
    addCommand(tools, Ids::ID_QUALITY_VIEW, UiString(strings, u"IDS_QUALITY_VIEW", "&Quality review") + more, false);
    addCommand(tools, Ids::ID_SPELLING_DICTIONARY,
               UiString(strings, u"IDS_SPELLING_DICTIONARY", "Spelling &dictionary") + more, false);
    QAction* fileColumn =
        addCommand(tools, Ids::ID_FILE_COLUMN, UiString(strings, u"IDS_FILE_COLUMN", "&File column"), false);
    fileColumn->setCheckable(true);
    fileColumn->setChecked(m_fileColumn);
    QMenu* checks = tools->addMenu(UiString(strings, u"IDS_CHECKS", "&Warnings"));
    checks->setObjectName(QStringLiteral("checksMenu"));
    // Check items take consecutive ids from ID_CHECK_FIRST, in the order of AllCheckKinds.
    // ToggleCheckKind maps an id back by that same order, so the two must stay in step.
    int id = Ids::ID_CHECK_FIRST;
    for (catalogue::CheckKind kind : catalogue::AllCheckKinds()) {
        QAction* action = addCommand(checks, id++, CheckCaption(strings, kind), false);
        action->setCheckable(true);
        action->setChecked((m_checkKinds & catalogue::KindBit(kind)) != 0);
    }
}

void TranslatorCommands::NextUntranslated(bool forward)
{
    ResultList* list = m_window.list;
    for (;;) {
        // Each pass starts from the row the last pass made current, or from -1 when no row is
        // current.
        const int current = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
        const int found = NextUntranslatedRow(list->Rows(), current, forward);
        // When none is left in that direction, the options bar says so and the walk ends.
        if (found < 0) {
            m_window.options->ShowMessage(UiString(m_context.uiStringTable.get(), u"IDS_NONE_UNTRANSLATED",
                                                   "No other untranslated row in the list."));
            return;
        }
        const QModelIndex index = list->model()->index(found, 0);
        list->setCurrentIndex(index);
        list->scrollTo(index);
        bool goOn = false;
        // The walk goes on only while editRow returns true and sets goOn; if either is false, it
        // stops at this row.
        if (!m_window.editRow(found, goOn) || !goOn)
            return;
    }
}

void TranslatorCommands::UndoEdit()
{
    m_window.session->UndoLastEdit(); // the window follows the session
}

void TranslatorCommands::PendingEdits()
{
    PendingEditsDlg view(m_context, *m_window.session, Window());
    view.exec();
}

void TranslatorCommands::History()
{
    const journal::CEditJournal* journal = m_window.session->Journal();
    // The menu item is disabled without a journal, but the command can be sent otherwise, so the
    // check is repeated here.
    if (!journal)
        return;
    HistoryDlg history(m_context, *journal, *m_window.revisionCommands, Window());
    history.exec();
    m_window.refill(); // a take-back may have reverted an edit of this run
}

void TranslatorCommands::Statistics()
{
    // The glossary and the user's words as the checks have them now.
    PrepareRowWarnings(m_context, m_programFolder);
    // Counting uses the warning kinds now chosen. For each language, in the context's order, it
    // uses the code in UTF-8 and the dictionary the user's settings pick for it.
    StatisticsDlg::FindingsSources findings;
    findings.kinds = m_checkKinds;
    for (const catalogue::LanguageInfo& language : m_context.languages) {
        const catalogue::QualitySettings settings = UserSettings::QualitySettingsFor(m_programFolder, language);
        findings.languages.push_back(
            {Utf16ToUtf8(language.code),
             catalogue::DictionaryFor(language, settings.dictionaryChoice, settings.dictionaryFolders)});
    }
    // `findings` is declared before the dialog, so it lives as long as the dialog does.
    StatisticsDlg statistics(m_context, *m_window.versions, Window(), &findings);
    statistics.exec();
}

void TranslatorCommands::QualityView()
{
    if (!m_context.currentLanguage)
        return;
    QString notice;
    const catalogue::CheckServices services = PrepareQuality(m_context, m_programFolder, &notice, Window());
    // The rows' texts: a pending edit's where there is one, kept here for the
    // view's life, as an edit in the view may replace the record's.
    std::deque<std::string> pendingTexts;
    std::vector<catalogue::TextEntry> entries;
    entries.reserve(m_context.catalogue.Entries().size());
    for (const auto& entry : m_context.catalogue.Entries()) {
        entries.push_back(*entry);
        const std::string_view text = m_context.catalogue.RowText(*entry);
        // RowText gives back the record's own translation unless an edit is pending, so a
        // different start or size means a pending text, which is copied. A deque does not move the
        // strings it holds as it grows, so each copy stays in place while `pendingTexts` lives.
        if (text.data() != entry->translation.data() || text.size() != entry->translation.size())
            entries.back().translation = pendingTexts.emplace_back(text);
    }
    ui::QualityView view(m_context.uiStringTable.get(), std::move(entries), services, m_checkKinds, m_window.editEntry,
                         Window());
    view.setLayoutDirection(m_context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    view.SetNotice(notice);
    view.exec();
    if (view.Edited())
        m_window.refill(); // the list shows the new texts
}

void TranslatorCommands::SpellingDictionary()
{
    if (!m_context.currentLanguage)
        return;
    const catalogue::LanguageInfo& language = *m_context.currentLanguage;
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    bool ok = false;
    // The box starts with the stored choice, and the prompt names the default that an empty answer
    // stands for.
    const QString choice = QInputDialog::getText(
        Window(), WithoutMnemonic(UiString(strings, u"IDS_SPELLING_DICTIONARY", "Spelling &dictionary")),
        UiString(strings, u"IDS_SPELLING_DICTIONARY_PROMPT",
                 "Dictionary for %1 (a name such as de_CH or the path of an .aff file; empty: %2):")
            .arg(QString::fromStdU16String(language.name),
                 QString::fromStdString(catalogue::DefaultDictionaryName(language))),
        QLineEdit::Normal, UserSettings::DictionaryChoice(language.code), &ok);
    // Cancel leaves the choice as it was; an empty answer is saved like any other.
    if (ok)
        UserSettings::SetDictionaryChoice(language.code, choice);
}

void TranslatorCommands::ToggleFileColumn()
{
    // The setting is flipped and saved at once, so the next run starts with the same setting.
    m_fileColumn = !m_fileColumn;
    UserSettings::SaveFileColumn(m_fileColumn);
    // the item toggles itself from the menu; a command sent otherwise must mark it too
    if (auto* item = Window()->findChild<QAction*>(QStringLiteral("command%1").arg(CLinguaDeskDlg::ID_FILE_COLUMN)))
        item->setChecked(m_fileColumn);
    m_window.showFileColumn(m_fileColumn);
}

void TranslatorCommands::ToggleCheckKind(int id)
{
    // Precondition: `id` is ID_CHECK_FIRST plus an index below the number of kinds in
    // AllCheckKinds.
    const catalogue::CheckKind kind =
        catalogue::AllCheckKinds()[static_cast<size_t>(id - CLinguaDeskDlg::ID_CHECK_FIRST)];
    // XOR turns the kind's bit on if it was off, and off if it was on.
    m_checkKinds ^= catalogue::KindBit(kind);
    UserSettings::SaveCheckKinds(m_checkKinds);
    // The item toggles itself when chosen from the menu; a command sent
    // otherwise must mark it all the same.
    if (auto* item = Window()->findChild<QAction*>(QStringLiteral("command%1").arg(id)))
        item->setChecked((m_checkKinds & catalogue::KindBit(kind)) != 0);
    // Only with the warnings filter do the rows shown depend on the kinds, so only then is the
    // list refilled; otherwise a repaint is enough.
    if (m_window.options->Filter() == catalogue::RowFilter::WithWarnings)
        m_window.refill();
    m_window.list->viewport()->update(); // the warning signs follow the kinds
}

} // namespace lingua::editor::ui
