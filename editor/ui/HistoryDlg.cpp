/*
 * Shows the journal's deliveries in one table and the edits of the chosen delivery in a second
 * table, and takes back the edits the user picks. FillDeliveries copies and reverses the journal
 * history into m_history. SelectDelivery keeps m_shown, the current table row and the edits table
 * in step. OnTakeBack copies the selected edits, hands them to RevisionCommands and then reloads
 * everything from the journal. The delivery rows and edit rows are indexes into m_history and its
 * edits, so both tables must be filled in the same order as those vectors.
 */
#include "editor/ui/HistoryDlg.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/journal/EditJournal.h"
#include "editor/ui/RevisionCommands.h"
#include "editor/ui/RowDetails.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromStdU16String(Utf8ToUtf16(text));
}

// Names each output way as the menu does, without the mnemonic; a value outside the switch gives
// an empty name.
QString WayName(const localisation::CLanguage* strings, catalogue::OutputWay way)
{
    switch (way) {
    case catalogue::OutputWay::Save:
        return WithoutMnemonic(UiString(strings, u"IDS_SAVE", "S&ave"));
    case catalogue::OutputWay::ExportToFile:
        return WithoutMnemonic(UiString(strings, u"IDS_EXPORT_EXE", "Export to &file"));
    case catalogue::OutputWay::ExportToText:
        return WithoutMnemonic(UiString(strings, u"IDS_EXPORT_TXT", "Export to &txt"));
    case catalogue::OutputWay::Report:
        return WithoutMnemonic(UiString(strings, u"IDS_REPORT_VEL", "&Report to Veltrix"));
    }
    return {};
}

// Both tables are read-only, select whole rows and show no row numbers; only the selection mode
// differs between them.
QTableView* MakeTable(QWidget* parent, QStandardItemModel* model, int id, QAbstractItemView::SelectionMode mode)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QString::number(id));
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(mode);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    // Tab goes on to the next control; the arrows walk the rows.
    table->setTabKeyNavigation(false);
    return table;
}

// The buddy lets the caption's Alt+letter move focus to its table.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

HistoryDlg::HistoryDlg(const catalogue::AppContext& context, const journal::CEditJournal& journal,
                       RevisionCommands& commands, QWidget* parent)
    : QDialog(parent), m_context(context), m_journal(journal), m_commands(commands),
      m_deliveryModel(new QStandardItemModel(this)), m_editModel(new QStandardItemModel(this))
{
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("history"));
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_HISTORY", "Sent edits &history")));
    m_deliveryModel->setHorizontalHeaderLabels({UiString(strings, u"IDS_COLUMN_TIME", "Time"),
                                                UiString(strings, u"IDS_COLUMN_WAY", "Way"),
                                                UiString(strings, u"IDS_COLUMN_EDITS", "Edits")});
    m_editModel->setHorizontalHeaderLabels(
        {UiString(strings, u"IDS_COLUMN_LANGUAGE", "Language"), UiString(strings, u"IDS_ENGLISH", "English"),
         UiString(strings, u"IDS_COLUMN_OLD_TEXT", "Old text"), UiString(strings, u"IDS_COLUMN_NEW_TEXT", "New text")});
    m_deliveries = MakeTable(this, m_deliveryModel, IDC_DELIVERIES, QAbstractItemView::SingleSelection);
    m_edits = MakeTable(this, m_editModel, IDC_EDITS, QAbstractItemView::ExtendedSelection);
    // Only the columns listed in braces are text columns: the Way column of deliveries, and
    // English, old text and new text of edits.
    ShareColumns(m_deliveries, m_deliveries->horizontalHeader(), TextColumnShapes(3, {1}));
    ShareColumns(m_edits, m_edits->horizontalHeader(), TextColumnShapes(4, {1, 2, 3}));

    m_takeBack = new QPushButton(UiString(strings, u"IDS_TAKE_BACK", "&Take back"), this);
    m_takeBack->setObjectName(QString::number(IDC_TAKE_BACK));
    m_takeBack->setAutoDefault(false);
    auto* close = new QPushButton(UiString(strings, u"IDS_CLOSE", "Close"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_takeBack);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption(UiString(strings, u"IDS_HISTORY_DELIVERIES", "&Deliveries:"), m_deliveries, this));
    layout->addWidget(m_deliveries, 1);
    layout->addWidget(Caption(
        UiString(strings, u"IDS_HISTORY_EDITS", "&Edits of the delivery (choose those to take back):"), m_edits, this));
    layout->addWidget(m_edits, 2);
    layout->addLayout(buttons);
    resize(760, 520);

    // Moving through the deliveries table refills the edits table for the new row.
    connect(m_deliveries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SelectDelivery(current.row()); });
    connect(m_takeBack, &QPushButton::clicked, this, &HistoryDlg::OnTakeBack);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    FillDeliveries();
    // the chosen edit's texts whole, under its list
    layout->insertWidget(
        layout->indexOf(m_edits) + 1,
        MakeRowDetails(m_edits, {1, 2, 3}, UiString(strings, u"IDS_ROW_DETAILS", "The chosen row"), this));
    resize(WithinScreen(this, QSize(900, 620)));
}

void HistoryDlg::FillDeliveries()
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    // The journal is copied and reversed, so the table shows the journal's last entry at the top;
    // the take-back indexes refer to this reversed copy.
    m_history = m_journal.History();
    std::reverse(m_history.begin(), m_history.end());
    m_deliveryModel->removeRows(0, m_deliveryModel->rowCount());
    for (const journal::JournalEntry& delivery : m_history) {
        QString way = WayName(strings, delivery.way);
        if (delivery.takeBack)
            way += QStringLiteral(" (") + WithoutMnemonic(UiString(strings, u"IDS_TAKE_BACK", "&Take back")) +
                   QLatin1Char(')');
        m_deliveryModel->appendRow(
            {new QStandardItem(QDateTime::fromSecsSinceEpoch(delivery.time).toString(Qt::ISODate)),
             new QStandardItem(way), new QStandardItem(QString::number(delivery.edits.size()))});
    }
    // After every refill the first row is chosen, or nothing when the history is empty.
    SelectDelivery(m_history.empty() ? -1 : 0);
}

void HistoryDlg::SelectDelivery(int row)
{
    // A row outside m_history, such as -1 from an empty table, becomes -1, meaning no delivery
    // shown.
    m_shown = row >= 0 && row < static_cast<int>(m_history.size()) ? row : -1;
    // Moving the current index fires currentRowChanged, which calls this method again with the
    // same row; returning here fills the edits table once, on that second call.
    if (m_shown >= 0 && m_deliveries->currentIndex().row() != m_shown) {
        m_deliveries->setCurrentIndex(m_deliveryModel->index(m_shown, 0)); // comes back here
        return;
    }
    m_editModel->removeRows(0, m_editModel->rowCount());
    if (m_shown >= 0) {
        for (const journal::SentEdit& edit : m_history[static_cast<std::size_t>(m_shown)].edits) {
            QStringList oldTexts;
            // One edit may replace several old texts, which share a single cell separated by " |
            // ".
            for (const std::string& text : edit.oldTexts)
                oldTexts << FromUtf8(text);
            m_editModel->appendRow(
                {new QStandardItem(FromUtf8(edit.languageCode)), new QStandardItem(FromUtf8(edit.english)),
                 new QStandardItem(oldTexts.join(QStringLiteral(" | "))), new QStandardItem(FromUtf8(edit.newText))});
        }
    }
    // A take-back is not taken back again: the history keeps the original.
    m_takeBack->setEnabled(m_shown >= 0 && !m_history[static_cast<std::size_t>(m_shown)].takeBack);
}

// Selects the given edit rows as whole rows after clearing any earlier selection.
void HistoryDlg::SelectEdits(const std::vector<int>& rows)
{
    m_edits->clearSelection();
    for (int row : rows)
        m_edits->selectionModel()->select(m_editModel->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void HistoryDlg::OnTakeBack()
{
    // The enabled state repeats the rule from SelectDelivery, so a take-back delivery cannot be
    // taken back even by a direct call.
    if (m_shown < 0 || !m_takeBack->isEnabled())
        return;
    const journal::JournalEntry& delivery = m_history[static_cast<std::size_t>(m_shown)];
    std::vector<int> rows;
    for (const QModelIndex& index : m_edits->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorting puts the chosen edits in table order, whatever order the user selected them in.
    std::sort(rows.begin(), rows.end());
    std::vector<journal::SentEdit> chosen;
    // Table rows map one to one onto delivery.edits, because SelectDelivery appended them in that
    // order.
    for (int row : rows)
        chosen.push_back(delivery.edits[static_cast<std::size_t>(row)]);
    // With no rows selected nothing is sent.
    if (chosen.empty())
        return;
    // The chosen edits are copies, which matters because FillDeliveries replaces m_history and
    // leaves the delivery reference dangling.
    m_commands.TakeBack(delivery.way, chosen);
    // Reloading from the journal puts the new take-back entry in the table and selects the top
    // row.
    FillDeliveries();
}

} // namespace lingua::editor::ui
