#include "editor/ui/StatisticsDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/VersionList.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

constexpr int kShareRole = Qt::UserRole + 1; // translated share, 0..1

// The translated share as a filled bar, growing from the reading side.
class ShareBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const double share = index.data(kShareRole).toDouble();
        const QRect frame = option.rect.adjusted(4, 4, -4, -4);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(option.palette.color(QPalette::Base));
        painter->drawRect(frame);
        QRect filled = frame.adjusted(1, 1, 0, 0);
        const int width = static_cast<int>(filled.width() * share + 0.5);
        if (option.direction == Qt::RightToLeft)
            filled.setLeft(filled.right() - width + 1);
        else
            filled.setWidth(width);
        painter->fillRect(filled, QColor(0x3c, 0x9a, 0x5f));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(frame, Qt::AlignCenter, QStringLiteral("%1 %").arg(static_cast<int>(share * 100)));
        painter->restore();
    }
};

QTableWidgetItem* Number(size_t value)
{
    auto* item = new QTableWidgetItem(QString::number(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

StatisticsDlg::StatisticsDlg(const catalogue::AppContext& context, const catalogue::VersionList& versions,
                             QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(this))
{
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("statistics"));
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_STATISTICS", "&Statistics")));

    std::function<bool(const std::string&)> shown;
    if (versions.Selected())
        shown = [&versions](const std::string& english) { return versions.IsShown(english); };

    m_table->setObjectName(QString::number(IDC_TABLE));
    m_table->setColumnCount(BarColumn + 1);
    m_table->setHorizontalHeaderLabels({UiString(strings, u"IDS_COLUMN_LANGUAGE", "Language"),
                                        UiString(strings, u"IDS_STAT_STRINGS", "Strings"),
                                        UiString(strings, u"IDS_STAT_SENTENCES", "English sentences"),
                                        UiString(strings, u"IDS_STAT_TRANSLATED", "Translated"),
                                        UiString(strings, u"IDS_STAT_UNTRANSLATED", "Untranslated"),
                                        UiString(strings, u"IDS_STAT_EDITED", "Edited in this run"),
                                        UiString(strings, u"IDS_STAT_FINDINGS", "Quality findings"),
                                        UiString(strings, u"IDS_STAT_PROGRESS", "Progress")});
    m_table->setRowCount(static_cast<int>(context.languages.size()));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->setItemDelegateForColumn(BarColumn, new ShareBarDelegate(m_table));
    for (size_t i = 0; i < context.languages.size(); ++i) {
        const catalogue::LanguageInfo& language = context.languages[i];
        const catalogue::LanguageCounts counts =
            catalogue::CountLanguage(context.catalogue, Utf16ToUtf8(language.code), shown);
        m_counts.push_back(counts);
        const int row = static_cast<int>(i);
        m_table->setItem(row, LanguageColumn, new QTableWidgetItem(QString::fromStdU16String(language.name)));
        m_table->setItem(row, StringsColumn, Number(counts.strings));
        m_table->setItem(row, SentencesColumn, Number(counts.sentences));
        m_table->setItem(row, TranslatedColumn, Number(counts.translated));
        m_table->setItem(row, UntranslatedColumn, Number(counts.untranslated));
        m_table->setItem(row, EditedColumn, Number(counts.edited));
        const auto findings = context.quality.findingCounts.find(Utf16ToUtf8(language.code));
        m_table->setItem(row, FindingsColumn,
                         findings == context.quality.findingCounts.end() ? new QTableWidgetItem
                                                                         : Number(findings->second));
        auto* bar = new QTableWidgetItem;
        bar->setData(kShareRole, counts.sentences ? static_cast<double>(counts.translated) / counts.sentences : 0.0);
        m_table->setItem(row, BarColumn, bar);
    }
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(BarColumn, 180);
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto* close = new QPushButton(UiString(strings, u"IDS_CLOSE", "Close"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(820, 120 + 30 * m_table->rowCount());
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace lingua::editor::ui
