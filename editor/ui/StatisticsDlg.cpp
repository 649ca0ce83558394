/*
 * Shows a per-language statistics table, with counts filled at construction and quality findings
 * counted on a worker thread. The constructor counts each language, fills the rows, fits the
 * columns with ShareColumns, sizes the dialog to the table within the screen, and starts the
 * findings count when sources are given. The worker thread passes results only through queued
 * calls to OnCounted, OnProgress and OnCountingEnded, so every widget change runs on the dialog's
 * thread. Cancel and destruction set m_cancel and join the thread, and WaitForFindings runs the
 * event loop until OnCountingEnded clears m_counting.
 */
#include "editor/ui/StatisticsDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/VersionList.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

namespace {

// The bar column keeps its share in this role as a double; the delegate reads it and the cell has
// no display text.
constexpr int kShareRole = Qt::UserRole + 1; // translated share, 0..1

QString ShareText(double share)
{
    // The percentage is truncated, not rounded, so 0.999 shows as "99 %" and only a full share
    // shows "100 %".
    return QStringLiteral("%1 %").arg(static_cast<int>(share * 100));
}

// The translated share as a filled bar, growing from the reading side.
class ShareBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const double share = index.data(kShareRole).toDouble();
        // The bar sits inside a 4-pixel inset; the fill starts one pixel inside the drawn frame's
        // top-left corner.
        const QRect frame = option.rect.adjusted(4, 4, -4, -4);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(option.palette.color(QPalette::Base));
        painter->drawRect(frame);
        QRect filled = frame.adjusted(1, 1, 0, 0);
        // The filled width is rounded to the nearest pixel, e.g. a 100-pixel bar at share 0.375
        // fills 38 pixels (37.5 + 0.5).
        const int width = static_cast<int>(filled.width() * share + 0.5);
        // In right-to-left layouts the fill keeps its width but is anchored to the right edge, so
        // it grows from the side the text is read from.
        if (option.direction == Qt::RightToLeft)
            filled.setLeft(filled.right() - width + 1);
        else
            filled.setWidth(width);
        painter->fillRect(filled, QColor(0x3c, 0x9a, 0x5f));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(frame, Qt::AlignCenter, ShareText(share));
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
                             QWidget* parent, const FindingsSources* findings)
    : QDialog(parent), m_strings(context.uiStringTable.get()), m_table(new QTableWidget(this)),
      m_findingsStatus(new QLabel(this)), m_findingsProgress(new QProgressBar(this)),
      m_stopCounting(new QPushButton(UiString(context.uiStringTable.get(), u"IDS_CANCEL", "Ca&ncel"), this))
{
    m_findingsStatus->setObjectName(QStringLiteral("findingsStatus"));
    m_findingsStatus->setWordWrap(true);
    m_findingsProgress->setObjectName(QStringLiteral("findingsProgress"));
    m_stopCounting->setObjectName(QStringLiteral("stopCounting"));
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("statistics"));
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_STATISTICS", "&Statistics")));

    // When no version is selected, `shown` stays empty and is passed to the counter that way.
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
    // There is one row per language, in context.languages order; OnCounted uses that same index as
    // the row.
    m_table->setRowCount(static_cast<int>(context.languages.size()));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->setAccessibleName(windowTitle());
    m_table->setItemDelegateForColumn(BarColumn, new ShareBarDelegate(m_table));
    for (size_t i = 0; i < context.languages.size(); ++i) {
        const catalogue::LanguageInfo& language = context.languages[i];
        const catalogue::LanguageCounts counts =
            catalogue::CountLanguage(context.catalogue, Utf16ToUtf8(language.code), shown);
        // m_counts holds the counts in row order, matching the table.
        m_counts.push_back(counts);
        const int row = static_cast<int>(i);
        m_table->setItem(row, LanguageColumn,
                         new QTableWidgetItem(LanguageName(strings, language.code, language.name)));
        m_table->setItem(row, StringsColumn, Number(counts.strings));
        m_table->setItem(row, SentencesColumn, Number(counts.sentences));
        m_table->setItem(row, TranslatedColumn, Number(counts.translated));
        m_table->setItem(row, UntranslatedColumn, Number(counts.untranslated));
        m_table->setItem(row, EditedColumn, Number(counts.edited));
        auto* findingsItem = new QTableWidgetItem;
        // Until OnCounted replaces this item with a number, a screen reader hears an ellipsis
        // instead of an empty cell.
        findingsItem->setData(Qt::AccessibleTextRole, QStringLiteral("…")); // not counted yet
        m_table->setItem(row, FindingsColumn, findingsItem);
        auto* bar = new QTableWidgetItem;
        // A language with no English sentences shows 0 % instead of dividing by zero.
        const double share = counts.sentences ? static_cast<double>(counts.translated) / counts.sentences : 0.0;
        bar->setData(kShareRole, share);
        // what the bar shows, for a screen reader
        bar->setData(Qt::AccessibleTextRole, ShareText(share));
        m_table->setItem(row, BarColumn, bar);
    }
    // Numbers as wide as they need, the names and the bars share the rest.
    std::vector<ColumnShape> shapes(BarColumn + 1);
    // Shape fields are {weight, minimum, preferred}. The bar gets twice the language column's
    // share of the spare width and tries to be at least 180 pixels; the count columns stay
    // content-wide.
    shapes[LanguageColumn] = {1, 80, 0};
    shapes[BarColumn] = {2, 80, 180};
    ShareColumns(m_table, m_table->horizontalHeader(), shapes);

    auto* close = new QPushButton(UiString(strings, u"IDS_CLOSE", "Close"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_findingsStatus, 1);
    buttons->addWidget(m_findingsProgress, 1);
    buttons->addWidget(m_stopCounting);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    // The table height is the header plus all rows (the vertical header's length) plus both frame
    // sides, so every language shows without scrolling when the screen allows.
    const int rowsHeight = m_table->horizontalHeader()->sizeHint().height() + m_table->verticalHeader()->length() +
                           2 * m_table->frameWidth();
    // The size adds the layout margins and one spacing between table and buttons, then
    // WithinScreen limits it to the screen.
    resize(WithinScreen(
        this,
        QSize(ContentsWidth(m_table, m_table->horizontalHeader(), shapes), rowsHeight + buttons->sizeHint().height()) +
            QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
                  layout->contentsMargins().top() + layout->contentsMargins().bottom() + layout->spacing())));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel only sets the flag; the worker thread stops at its next check, and OnCountingEnded
    // then reports that the count was stopped.
    connect(m_stopCounting, &QPushButton::clicked, this, [this] { m_cancel = true; });
    m_findingsProgress->hide();
    m_stopCounting->hide();
    // Without findings sources, the findings column keeps its placeholder items and no thread
    // starts.
    if (findings) {
        m_findingsStatus->setText(
            UiString(strings, u"IDS_STAT_COUNTING", "Counting the quality findings of every language..."));
        StartCounting(context, versions, *findings);
    }
}

StatisticsDlg::~StatisticsDlg()
{
    StopCounting();
}

void StatisticsDlg::StartCounting(const catalogue::AppContext& context, const catalogue::VersionList& versions,
                                  const FindingsSources& findings)
{
    m_counting = true;
    // The progress scale runs to 1000 so that progress within a language moves the bar smoothly.
    m_findingsProgress->setRange(0, 1000);
    m_findingsProgress->setValue(0);
    m_findingsProgress->show();
    m_stopCounting->show();
    std::function<bool(const std::string&)> shown;
    if (versions.Selected())
        shown = [&versions](const std::string& english) { return versions.IsShown(english); };
    // An empty glossary is passed as null.
    const catalogue::Glossary* glossary = context.quality.Terms().Size() ? &context.quality.Terms() : nullptr;
    // The window is blocked while this dialog is open, so nothing changes
    // the catalogue, the glossary or the versions the thread reads.
    m_counter = std::thread([this, &catalogue = context.catalogue, languages = findings.languages, glossary,
                             words = context.quality.UserWords(), kinds = findings.kinds, shown] {
        // `languages`, `words` and `kinds` are captured by value, while `catalogue` is captured by
        // reference and relies on the dialog blocking changes while it is open.
        catalogue::CountLanguageFindings(
            catalogue, languages, glossary, words, kinds, shown,
            [this](size_t language, size_t found) {
                // Results cross to the dialog's thread as queued calls, so OnCounted touches the
                // table only on the thread that owns it.
                QMetaObject::invokeMethod(
                    this, [this, language, found] { OnCounted(language, found); }, Qt::QueuedConnection);
            },
            [this, count = languages.size()](const catalogue::FindingsProgress& progress) {
                QMetaObject::invokeMethod(
                    this, [this, progress, count] { OnProgress(progress, count); }, Qt::QueuedConnection);
            },
            &m_cancel);
        // This final queued call is posted after the count returns, whether it finished or was
        // cancelled.
        QMetaObject::invokeMethod(
            this, [this] { OnCountingEnded(); }, Qt::QueuedConnection);
    });
}

void StatisticsDlg::OnCounted(size_t language, size_t findings)
{
    // A language index beyond the table's rows is ignored.
    if (language < static_cast<size_t>(m_table->rowCount()))
        m_table->setItem(static_cast<int>(language), FindingsColumn, Number(findings));
}

void StatisticsDlg::OnProgress(const catalogue::FindingsProgress& progress, size_t languages)
{
    // A language with no strings counts as fully done. With 4 languages, language 1 with 50 of 200
    // strings gives 1000 × 1.25 / 4 = 312.
    const double share = progress.strings ? static_cast<double>(progress.done) / progress.strings : 1.0;
    m_findingsProgress->setValue(static_cast<int>(1000 * (progress.language + share) / std::max<size_t>(1, languages)));
}

void StatisticsDlg::OnCountingEnded()
{
    // The thread has already posted this call as its last step, so the join only waits for it to
    // exit.
    if (m_counter.joinable())
        m_counter.join();
    m_counting = false;
    m_findingsProgress->hide();
    m_stopCounting->hide();
    // A stopped count keeps a note that languages without a number were not counted; a completed
    // count clears the status text.
    m_findingsStatus->setText(m_cancel ? UiString(m_strings, u"IDS_STAT_COUNT_STOPPED",
                                                  "Counting stopped: languages without a number were not counted.")
                                       : QString());
}

void StatisticsDlg::StopCounting()
{
    // Setting the flag before the join lets a running count end early instead of finishing every
    // language; with no thread running, the join is skipped.
    m_cancel = true;
    if (m_counter.joinable())
        m_counter.join();
}

void StatisticsDlg::WaitForFindings()
{
    // Events keep being processed, for at most 50 ms per call, so the queued OnCountingEnded can
    // run and clear m_counting.
    while (m_counting)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace lingua::editor::ui
