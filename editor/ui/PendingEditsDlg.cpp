/*
 * Lists the catalogue's pending edits in a sortable table and reverts the rows the user selects.
 * Each row shows the language name, the English text, the old texts joined by " | " and the new
 * text. The language cell also carries the raw language code and English text in hidden roles.
 * Fill rebuilds the model from catalogue.PendingEdits(); it runs once at construction and again
 * after every revert. OnRevert maps the selected proxy rows back to model rows, collects distinct
 * (code, English) pairs and hands them to the session.
 */
#include "editor/ui/PendingEditsDlg.h"
#include "editor/session/EditSession.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <set>
#include <utility>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/ui/RowDetails.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

namespace {

// The language cell holds the exact UTF-8 code and English text in these roles. OnRevert therefore
// never has to parse the displayed text, which shows a language name rather than its code.
constexpr int kCodeRole = Qt::UserRole + 1;
constexpr int kEnglishRole = Qt::UserRole + 2;

QString FromUtf8(const std::string& text)
{
    return QString::fromStdU16String(Utf8ToUtf16(text));
}

// Returns the localised name of the first language whose code matches. When no language matches,
// it returns the code itself, so an unknown code such as "xx" is shown as "xx".
QString LanguageName(const catalogue::AppContext& context, const std::string& code)
{
    const std::u16string wide = Utf8ToUtf16(code);
    for (const catalogue::LanguageInfo& language : context.languages) {
        if (language.code == wide)
            return ui::LanguageName(context.uiStringTable.get(), wide, language.name);
    }
    return QString::fromStdU16String(wide);
}

} // namespace

PendingEditsDlg::PendingEditsDlg(catalogue::AppContext& context, session::EditSession& session, QWidget* parent)
    : QDialog(parent), m_context(context), m_session(session), m_filter(new QLineEdit(this)),
      m_table(new QTableView(this)), m_model(new QStandardItemModel(this)), m_sorted(new QSortFilterProxyModel(this))
{
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("pendingEdits"));
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_PENDING_EDITS", "&Pending edits")));
    // The numeric control ids become the object names, so the filter is named "1101".
    m_filter->setObjectName(QString::number(IDC_FILTER));
    m_filter->setPlaceholderText(UiString(strings, u"IDS_FILTER", "Filter"));
    m_filter->setClearButtonEnabled(true);

    m_model->setHorizontalHeaderLabels(
        {UiString(strings, u"IDS_COLUMN_LANGUAGE", "Language"), UiString(strings, u"IDS_ENGLISH", "English"),
         UiString(strings, u"IDS_COLUMN_OLD_TEXT", "Old text"), UiString(strings, u"IDS_COLUMN_NEW_TEXT", "New text")});
    m_sorted->setSourceModel(m_model);
    m_sorted->setFilterKeyColumn(-1); // every column
    m_sorted->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_table->setObjectName(QString::number(IDC_EDITS));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Rows start sorted by language name, ascending; clicking a header re-sorts through the proxy.
    m_table->sortByColumn(LanguageColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->setWordWrap(false);

    m_revert = new QPushButton(UiString(strings, u"IDS_REVERT", "&Revert"), this);
    m_revert->setObjectName(QString::number(IDC_REVERT));
    // Neither button is auto-default, so Enter in the filter or the table clicks neither Revert
    // nor Close.
    m_revert->setAutoDefault(false);
    auto* close = new QPushButton(UiString(strings, u"IDS_CLOSE", "Close"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_revert);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_table, 1);
    // Four columns; the three text columns share the width left over by the language column.
    ShareColumns(m_table, m_table->horizontalHeader(),
                 TextColumnShapes(4, {EnglishColumn, OldTextColumn, NewTextColumn}));
    layout->addWidget(MakeRowDetails(m_table, {EnglishColumn, OldTextColumn, NewTextColumn},
                                     UiString(strings, u"IDS_ROW_DETAILS", "The chosen row"), this));
    layout->addLayout(buttons);
    resize(WithinScreen(this, QSize(900, 520)));

    // The filter text is matched literally, not as a pattern, case-insensitively against every
    // column.
    connect(m_filter, &QLineEdit::textChanged, m_sorted, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_revert, &QPushButton::clicked, this, &PendingEditsDlg::OnRevert);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Fill must come last, because it enables or disables m_revert, which is created only in the
    // body above.
    Fill();
}

void PendingEditsDlg::Fill()
{
    // Every row is dropped before the model is rebuilt, so any selection is lost on each refill.
    m_model->removeRows(0, m_model->rowCount());
    for (const catalogue::PendingEdit& edit : m_context.catalogue.PendingEdits()) {
        QStringList oldTexts;
        // Each old text is converted on its own and then joined; old texts "A" and "B" show as "A
        // | B".
        for (const std::string& text : edit.oldTexts)
            oldTexts << FromUtf8(text);
        QList<QStandardItem*> row;
        row << new QStandardItem(LanguageName(m_context, edit.languageCode))
            << new QStandardItem(FromUtf8(edit.english)) << new QStandardItem(oldTexts.join(QStringLiteral(" | ")))
            << new QStandardItem(FromUtf8(edit.newText));
        // Stored as QByteArray so that toStdString in OnRevert gives back the same bytes.
        row[LanguageColumn]->setData(QByteArray::fromStdString(edit.languageCode), kCodeRole);
        row[LanguageColumn]->setData(QByteArray::fromStdString(edit.english), kEnglishRole);
        m_model->appendRow(row);
    }
    // Revert is disabled while there are no pending edits.
    m_revert->setEnabled(m_model->rowCount() > 0);
}

void PendingEditsDlg::OnRevert()
{
    // The set drops duplicate (code, English) pairs and hands them over in sorted order.
    std::set<std::pair<std::string, std::string>> chosen;
    // Gives one index per fully selected row of the proxy. Sorting and filtering reorder those
    // rows, so each index is mapped to the source model before the item is read.
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows(LanguageColumn)) {
        const QModelIndex source = m_sorted->mapToSource(index);
        const QStandardItem* item = m_model->item(source.row(), LanguageColumn);
        chosen.emplace(item->data(kCodeRole).toByteArray().toStdString(),
                       item->data(kEnglishRole).toByteArray().toStdString());
    }
    // With nothing selected the session is still called, with an empty list.
    const session::EditOutcome reverted =
        m_session.RevertEdits(session::EditSource::Revert, {chosen.begin(), chosen.end()});
    // Once any revert has succeeded, m_revertedAny stays true for the life of the dialog;
    // RevertedAny reports it.
    m_revertedAny |= !reverted.done.empty();
    // Rebuilds the rows from the catalogue's current pending edits.
    Fill();
}

} // namespace lingua::editor::ui
