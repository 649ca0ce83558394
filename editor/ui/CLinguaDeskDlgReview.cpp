// The main window's additions for a working translator: search options and
// row filters, the next untranslated row, undo, the pending-edits view, the
// statistics and the choice of checks that warn.

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <string>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/DictionaryChoice.h"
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

// Adds the translator's commands to the Tools popup and carries them out on the main window. Each
// item goes in through AddCommand, so choosing it reaches OnCommand with its id. Commands that
// change the catalogue (undo, pending edits, history) end in RefillList, which refills, re-sorts
// and recounts the list and then refreshes the status line. The chosen check kinds are kept as a
// bit set in m_checkKinds. That set is saved to the user settings on every change and handed to
// the quality view.
void CLinguaDeskDlg::CreateTranslatorCommands(QMenu* tools)
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    tools->addSeparator();
    AddCommand(tools, ID_NEXT_UNTRANSLATED, ui::UiString(strings, u"IDS_NEXT_UNTRANSLATED", "&Next untranslated"))
        ->setShortcut(QKeySequence(Qt::Key_F8));
    // Shift+F8 is the backward partner of F8 on the item above.
    AddCommand(tools, ID_PREVIOUS_UNTRANSLATED,
               ui::UiString(strings, u"IDS_PREVIOUS_UNTRANSLATED", "P&revious untranslated"))
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    AddCommand(tools, ID_UNDO_EDIT, ui::UiString(strings, u"IDS_UNDO_EDIT", "&Undo last edit"))
        ->setShortcut(QKeySequence::Undo);
    AddCommand(tools, ID_PENDING_EDITS,
               ui::UiString(strings, u"IDS_PENDING_EDITS", "&Pending edits") + QStringLiteral("..."));
    // Without a journal (another LinguaDesk keeps it) there is no history.
    AddCommand(tools, ID_HISTORY, ui::UiString(strings, u"IDS_HISTORY", "Sent edits &history") + QStringLiteral("..."))
        ->setEnabled(ui::JournalOf(m_context) != nullptr);
    AddCommand(tools, ID_STATISTICS, ui::UiString(strings, u"IDS_STATISTICS", "&Statistics") + QStringLiteral("..."));
    AddCommand(tools, ID_QUALITY_VIEW,
               ui::UiString(strings, u"IDS_QUALITY_VIEW", "&Quality review") + QStringLiteral("..."));
    AddCommand(tools, ID_SPELLING_DICTIONARY,
               ui::UiString(strings, u"IDS_SPELLING_DICTIONARY", "Spelling &dictionary") + QStringLiteral("..."));
    QMenu* checks = tools->addMenu(ui::UiString(strings, u"IDS_CHECKS", "&Warnings"));
    checks->setObjectName(QStringLiteral("checksMenu"));
    // Ids run on from ID_CHECK_FIRST, one per kind, in the order of AllCheckKinds. OnCheckKind
    // turns an id back into a kind by the same position, so both places must use the same order.
    int id = ID_CHECK_FIRST;
    for (catalogue::CheckKind kind : catalogue::AllCheckKinds()) {
        QAction* action = AddCommand(checks, id++, ui::CheckCaption(strings, kind));
        action->setCheckable(true);
        // An item starts out marked exactly when its kind's bit is set in m_checkKinds.
        action->setChecked((m_checkKinds & catalogue::KindBit(kind)) != 0);
    }
    CreateMemoryCommands(tools);
}

void CLinguaDeskDlg::OnOptionsChanged()
{
    // This only stores the options. The list is not searched again here.
    ui::UserSettings::SaveSearchOptions(m_options->Options());
}

void CLinguaDeskDlg::OnFilterChanged()
{
    // A non-empty search text, or any filter other than All, needs a fresh search. With neither,
    // no search is run.
    if (!m_searchText->text().isEmpty() || m_options->Filter() != catalogue::RowFilter::All)
        OnSearch();
    else
        RefillList(); // back to every row of the last search
}

void CLinguaDeskDlg::RefillList()
{
    FillList();
    // A sort column of -1 means none was chosen, so the order FillList gives is kept.
    if (m_sortColumn != -1)
        m_list->Sort(m_sortColumn, m_sortAscending);
    m_count->setText(QStringLiteral("Count: %1").arg(m_list->rowCount()));
    UpdateStatus(true); // an edit may have been taken back
}

void CLinguaDeskDlg::UpdateStatus(bool edited)
{
    const catalogue::CTextCatalogue& texts = m_context.catalogue;
    // The translated and untranslated counts are worked out again only after an edit. Otherwise
    // the cached m_counts are shown again.
    if (edited)
        m_counts = catalogue::CountLanguage(texts, texts.LanguageCode());
    size_t pending = 0;
    // Pending edits are summed over every language in Revisions, not only the current one: 3 edits
    // in one language and 2 in another show 5.
    for (const auto& language : texts.Revisions())
        pending += language.second.size();
    // The placeholders are filled by replace, so a translated line may place %1 to %4 in any
    // order.
    m_status->setText(ui::UiString(m_context.uiStringTable.get(), u"IDS_STATUS_LINE",
                                   "%1 rows shown | %2 translated, %3 untranslated | %4 pending edits")
                          .replace(QLatin1String("%1"), QString::number(m_list->rowCount()))
                          .replace(QLatin1String("%2"), QString::number(m_counts.translated))
                          .replace(QLatin1String("%3"), QString::number(m_counts.untranslated))
                          .replace(QLatin1String("%4"), QString::number(pending)));
}

void CLinguaDeskDlg::OnNextUntranslated(bool forward)
{
    // Loops so that after each edited row the search goes on from the new current row. It stops as
    // soon as EditRow fails or leaves goOn false. With no current row the search starts from -1.
    for (;;) {
        const int current = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
        const int found = ui::NextUntranslatedRow(m_list->Rows(), current, forward);
        // A negative row means no other untranslated row exists in the list in that direction.
        if (found < 0) {
            m_options->ShowMessage(ui::UiString(m_context.uiStringTable.get(), u"IDS_NONE_UNTRANSLATED",
                                                "No other untranslated row in the list."));
            return;
        }
        const QModelIndex index = m_list->model()->index(found, 0);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
        bool goOn = false;
        if (!EditRow(found, goOn) || !goOn)
            return;
    }
}

void CLinguaDeskDlg::OnUndoEdit()
{
    std::string code;
    std::string english;
    // LastModification gives the language code and English key of the latest edit. It returns
    // false when nothing was edited, and then nothing changes.
    if (!m_context.catalogue.LastModification(code, english))
        return;
    m_context.catalogue.RevertModification(code, english);
    RefillList();
}

void CLinguaDeskDlg::OnPendingEdits()
{
    ui::PendingEditsDlg view(m_context, this);
    view.exec();
    // The list is refilled only when the dialog reports a revert, so merely looking costs no
    // refill.
    if (view.RevertedAny())
        RefillList();
}

void CLinguaDeskDlg::OnHistory()
{
    const journal::CEditJournal* journal = ui::JournalOf(m_context);
    // The menu item is disabled without a journal, but the command can still arrive another way,
    // hence this check.
    if (!journal)
        return;
    ui::HistoryDlg history(m_context, *journal, *m_revisionCommands, this);
    history.exec();
    RefillList(); // a take-back may have reverted an edit of this run
}

void CLinguaDeskDlg::OnStatistics()
{
    ui::StatisticsDlg statistics(m_context, m_versions, this);
    statistics.exec();
}

void CLinguaDeskDlg::OnQualityView()
{
    // Without a current language there is nothing to check, so the command does nothing.
    if (!m_context.currentLanguage)
        return;
    QString notice;
    const catalogue::CheckServices services = ui::PrepareQuality(m_context, m_programFolder, &notice);
    std::vector<catalogue::TextEntry> entries;
    // The entries are copied into the view. Edits started from it go through EditEntry, which
    // works on the live list.
    entries.reserve(m_context.catalogue.Entries().size());
    for (const auto& entry : m_context.catalogue.Entries())
        entries.push_back(*entry);
    ui::QualityView view(
        m_context.uiStringTable.get(), std::move(entries), services, m_checkKinds,
        [this](const catalogue::TextEntry& entry) { EditEntry(entry); }, this);
    view.setLayoutDirection(m_context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    view.SetNotice(notice);
    view.exec();
    // Findings are counted for the language only when the review finished and was not cancelled.
    // Otherwise the previous count stays.
    if (view.Finished() && !view.Cancelled())
        m_context.quality.findingCounts[services.languageCode] = view.Findings().size();
}

void CLinguaDeskDlg::EditEntry(const catalogue::TextEntry& entry)
{
    // Searches for the entry's exact English text and edits the first row whose column 0 matches.
    // When no row matches, only the search result remains.
    const QString english = QString::fromUtf8(entry.english.data(), static_cast<qsizetype>(entry.english.size()));
    m_searchText->setText(english);
    OnSearch();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->Text(row, 0) != english)
            continue;
        const QModelIndex index = m_list->model()->index(row, 0);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
        bool goOn = false;
        // Only this one row is edited; the outcome and goOn are not used further.
        EditRow(row, goOn);
        return;
    }
}

void CLinguaDeskDlg::OnSpellingDictionary()
{
    if (!m_context.currentLanguage)
        return;
    const catalogue::LanguageInfo& language = *m_context.currentLanguage;
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    bool ok = false;
    const QString choice = QInputDialog::getText(
        this, ui::WithoutMnemonic(ui::UiString(strings, u"IDS_SPELLING_DICTIONARY", "Spelling &dictionary")),
        ui::UiString(strings, u"IDS_SPELLING_DICTIONARY_PROMPT",
                     "Dictionary for %1 (a name such as de_CH or the path of an .aff file; empty: %2):")
            .arg(QString::fromStdU16String(language.name),
                 QString::fromStdString(catalogue::DefaultDictionaryName(language))),
        QLineEdit::Normal, ui::UserSettings::DictionaryChoice(language.code), &ok);
    // Only OK stores the text. An empty text is stored too, and the prompt presents empty as the
    // default dictionary.
    if (ok)
        ui::UserSettings::SetDictionaryChoice(language.code, choice);
}

void CLinguaDeskDlg::OnCheckKind(int id)
{
    // The id maps back to its kind by position in AllCheckKinds, the reverse of the numbering in
    // CreateTranslatorCommands.
    const catalogue::CheckKind kind = catalogue::AllCheckKinds()[static_cast<size_t>(id - ID_CHECK_FIRST)];
    // XOR flips just this kind's bit: a set of 0b0110 with a kind bit of 0b0100 becomes 0b0010.
    m_checkKinds ^= catalogue::KindBit(kind);
    ui::UserSettings::SaveCheckKinds(m_checkKinds);
    // The item toggles itself when chosen from the menu; a command sent
    // otherwise must mark it all the same.
    if (auto* item = findChild<QAction*>(QStringLiteral("command%1").arg(id)))
        item->setChecked((m_checkKinds & catalogue::KindBit(kind)) != 0);
    // Only the warnings filter depends on the kinds, so only then are the rows chosen again.
    if (m_options->Filter() == catalogue::RowFilter::WithWarnings)
        RefillList();
    m_list->viewport()->update(); // the warning signs follow the kinds
}

} // namespace lingua::editor::ui
