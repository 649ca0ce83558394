/*
 * Shows an import preview as a sorted, read-only table with a summary line above it, and lets the
 * translator settle conflicting items before accepting. The dialog keeps its own copy of the
 * preview. Fill rebuilds the summary, the row order in m_rowItems and every cell from that copy.
 * m_rowItems is the only link from a table row back to a preview item. OnChoose changes the copy
 * through ChooseTranslation and refills, and Preview hands the copy, with those choices, back to
 * the caller.
 */
#include "editor/ui/ImportPreviewDlg.h"

#include <QDialogButtonBox>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/ui/CheckCaptions.h"
#include "editor/ui/RowDetails.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

namespace {

// Preview texts are UTF-8; they go through the codec's UTF-16 conversion so that non-ASCII text
// reaches the table intact.
QString FromUtf8(const std::string& text)
{
    return QString::fromStdU16String(Utf8ToUtf16(text));
}

// The refusal the edit dialog would show, or the warnings it would list.
QString Remarks(const localisation::CLanguage* strings, const exchange::ImportItem& item)
{
    // A refused item shows only the symbol message, built from the table's symbol-mismatch string
    // and the symbol the item was refused for; any reason or warnings it carries are not shown.
    if (item.status == exchange::ImportStatus::Refused) {
        const std::u16string table = UiString(strings, u"IDS_ERROR_SYMBOL_NOTEQUAL").toStdU16String();
        return QString::fromStdU16String(catalogue::SymbolMessage(table, item.refusedSymbol));
    }
    // Otherwise the reason comes first, then each warning's check caption without its mnemonic,
    // joined by "; ": a reason "too long" and two warnings give "too long; A; B". An item with
    // neither gets an empty cell.
    QStringList warnings;
    if (!item.reason.empty())
        warnings << FromUtf8(item.reason);
    for (catalogue::CheckKind kind : item.warnings)
        warnings << WithoutMnemonic(CheckCaption(strings, kind));
    return warnings.join(QStringLiteral("; "));
}

} // namespace

QString ImportPreviewDlg::StatusText(const localisation::CLanguage* strings, exchange::ImportStatus status)
{
    switch (status) {
    case exchange::ImportStatus::New:
        return UiString(strings, u"IDS_IMPORT_NEW", "New");
    case exchange::ImportStatus::Changed:
        return UiString(strings, u"IDS_IMPORT_CHANGED", "Changed");
    case exchange::ImportStatus::Unchanged:
        return UiString(strings, u"IDS_IMPORT_UNCHANGED", "Unchanged");
    case exchange::ImportStatus::NotFound:
        return UiString(strings, u"IDS_IMPORT_NOT_FOUND", "Not found");
    case exchange::ImportStatus::Refused:
        return UiString(strings, u"IDS_IMPORT_REFUSED_ITEM", "Refused");
    case exchange::ImportStatus::NoTranslation:
        return UiString(strings, u"IDS_IMPORT_NO_TEXT", "No translation");
    case exchange::ImportStatus::NotImported:
        return UiString(strings, u"IDS_IMPORT_NOT_IMPORTED", "Not imported");
    case exchange::ImportStatus::Conflict:
        return UiString(strings, u"IDS_IMPORT_CONFLICT", "Conflict");
    }
    // A value outside the eight listed statuses gets an empty caption.
    return {};
}

ImportPreviewDlg::ImportPreviewDlg(const localisation::CLanguage* strings, bool rightToLeft,
                                   const exchange::ImportPreview& preview, QWidget* parent, const QString& notice)
    : QDialog(parent), m_strings(strings), m_preview(preview), m_summary(new QLabel(this)),
      m_items(new QTableWidget(this))
{
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("importPreview"));
    setWindowTitle(UiString(strings, u"IDS_IMPORT_TITLE", "Import translations"));
    resize(WithinScreen(this, QSize(1000, 600)));

    m_summary->setObjectName(QString::number(IDC_SUMMARY));
    m_items->setObjectName(QString::number(IDC_ITEMS));
    // There are six columns, one per Column enumerator, in the same order as the cells Fill builds
    // for each row.
    m_items->setColumnCount(6);
    m_items->setHorizontalHeaderLabels(
        {UiString(strings, u"IDS_COLUMN_STATUS", "Status"), UiString(strings, u"IDS_COLUMN_LINE", "Line"),
         UiString(strings, u"IDS_ENGLISH", "English"), UiString(strings, u"IDS_COLUMN_OLD_TEXT", "Old text"),
         UiString(strings, u"IDS_COLUMN_NEW_TEXT", "New text"), UiString(strings, u"IDS_COLUMN_REMARKS", "Remarks")});
    // The table is read-only with whole-row single selection, so the current row alone decides
    // which item Use this translation acts on.
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_items->setSelectionMode(QAbstractItemView::SingleSelection);
    m_items->verticalHeader()->setVisible(false);
    m_items->setWordWrap(false);
    // This first Fill runs before the buttons exist, which is why Fill checks m_accept; it fills
    // the rows before ShareColumns is given all six columns, with English, old text, new text and
    // remarks as the text columns.
    Fill();
    ShareColumns(m_items, m_items->horizontalHeader(),
                 TextColumnShapes(RemarksColumn + 1, {EnglishColumn, CurrentColumn, ImportedColumn, RemarksColumn}));

    auto* buttons = new QDialogButtonBox(this);
    m_choose = buttons->addButton(UiString(strings, u"IDS_IMPORT_CHOOSE", "&Use this translation"),
                                  QDialogButtonBox::ActionRole);
    m_choose->setObjectName(QString::number(IDC_CHOOSE));
    m_choose->setEnabled(false);
    m_accept = buttons->addButton(UiString(strings, u"IDS_IMPORT_ACCEPT", "&Accept"), QDialogButtonBox::AcceptRole);
    m_accept->setObjectName(QString::number(IDC_ACCEPT));
    QPushButton* cancel = buttons->addButton(UiString(strings, u"IDS_CANCEL", "Ca&ncel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_choose, &QPushButton::clicked, this, &ImportPreviewDlg::OnChoose);
    // Use this translation is enabled only for a conflicting item whose status differs from its
    // judged status; with no current row CurrentItem is null and the button stays disabled.
    connect(m_items, &QTableWidget::currentCellChanged, this, [this] {
        const exchange::ImportItem* item = CurrentItem();
        m_choose->setEnabled(item && item->conflicting && item->status != item->judged);
    });
    // This second Fill runs with m_accept set, so Accept is enabled from the preview's counts.
    Fill();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    // The notice label is added only for a non-empty notice, between the summary and the table.
    if (!notice.isEmpty()) {
        auto* note = new QLabel(notice, this);
        note->setObjectName(QStringLiteral("qualityNotice"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    // Stretch factor 1 gives the table the height the dialog gains when it is resized.
    layout->addWidget(m_items, 1);
    // The row details panel shows the same four text columns of the current row.
    layout->addWidget(MakeRowDetails(m_items, {EnglishColumn, CurrentColumn, ImportedColumn, RemarksColumn},
                                     UiString(strings, u"IDS_ROW_DETAILS", "The chosen row"), this));
    layout->addWidget(buttons);
}

const exchange::ImportItem* ImportPreviewDlg::CurrentItem() const
{
    const int row = m_items->currentRow();
    // m_rowItems maps a row to its preview index; a row outside it, including -1 when no row is
    // current, yields null.
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowItems.size())
        return nullptr;
    return &m_preview.items[m_rowItems[static_cast<std::size_t>(row)]];
}

void ImportPreviewDlg::OnChoose()
{
    const int row = m_items->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowItems.size())
        return;
    const std::size_t index = m_rowItems[static_cast<std::size_t>(row)];
    // When ChooseTranslation refuses, nothing is refilled and the table stays as it is.
    if (!exchange::ChooseTranslation(m_preview, index))
        return;
    Fill();
    // The chosen row stays the current one wherever its new status sorts it.
    const auto at = std::find(m_rowItems.begin(), m_rowItems.end(), index);
    m_items->setCurrentCell(static_cast<int>(at - m_rowItems.begin()), StatusColumn);
}

void ImportPreviewDlg::Fill()
{
    using exchange::ImportStatus;
    const exchange::ImportPreview& preview = m_preview;
    QString summary =
        UiString(m_strings, u"IDS_IMPORT_SUMMARY", "New: %1, changed: %2, unchanged: %3, not found: %4, refused: %5")
            .arg(preview.Count(ImportStatus::New))
            .arg(preview.Count(ImportStatus::Changed))
            .arg(preview.Count(ImportStatus::Unchanged))
            .arg(preview.Count(ImportStatus::NotFound))
            .arg(preview.Count(ImportStatus::Refused));
    // The held counts are appended only when either is non-zero, so a preview with neither keeps
    // the five-count summary.
    if (preview.Count(ImportStatus::NotImported) + preview.Count(ImportStatus::Conflict) > 0)
        summary += QStringLiteral(", ") +
                   UiString(m_strings, u"IDS_IMPORT_SUMMARY_HELD", "not imported: %1, conflicts to choose: %2")
                       .arg(preview.Count(ImportStatus::NotImported))
                       .arg(preview.Count(ImportStatus::Conflict));
    m_summary->setText(summary);
    // What the import would change, or refuses, first; file order within each status.
    m_rowItems.clear();
    // Rows start in file order, one per preview item.
    for (std::size_t i = 0; i < preview.items.size(); ++i)
        m_rowItems.push_back(i);
    // rank is a status's position in order, Conflict 0 through Unchanged 7; a status not listed
    // would get 8 and sort last.
    const auto rank = [](ImportStatus status) {
        constexpr ImportStatus order[] = {
            ImportStatus::Conflict,    ImportStatus::New,      ImportStatus::Changed,       ImportStatus::Refused,
            ImportStatus::NotImported, ImportStatus::NotFound, ImportStatus::NoTranslation, ImportStatus::Unchanged};
        return std::find(std::begin(order), std::end(order), status) - std::begin(order);
    };
    // stable_sort keeps file order within each status: statuses Unchanged, New, Conflict, New for
    // items 0 to 3 give m_rowItems 2, 1, 3, 0.
    std::stable_sort(m_rowItems.begin(), m_rowItems.end(), [&rank, &preview](std::size_t a, std::size_t b) {
        return rank(preview.items[a].status) < rank(preview.items[b].status);
    });
    m_items->setRowCount(static_cast<int>(m_rowItems.size()));
    for (int row = 0; row < m_items->rowCount(); ++row) {
        const exchange::ImportItem& item = preview.items[m_rowItems[static_cast<std::size_t>(row)]];
        // A line of 0 or less leaves the Line cell empty.
        const QStringList cells = {StatusText(m_strings, item.status),
                                   item.line > 0 ? QString::number(item.line) : QString(),
                                   FromUtf8(item.english),
                                   FromUtf8(item.oldText),
                                   FromUtf8(item.newText),
                                   Remarks(m_strings, item)};
        // Each setItem hands a new item to the table, which replaces the item left at that cell by
        // the previous Fill.
        for (int column = 0; column < cells.size(); ++column)
            m_items->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Accept is enabled only when the preview has new or changed items.
    if (m_accept)
        m_accept->setEnabled(preview.Count(ImportStatus::New) + preview.Count(ImportStatus::Changed) > 0);
}

} // namespace lingua::editor::ui
