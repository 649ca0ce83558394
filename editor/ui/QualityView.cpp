/*
 * Runs a quality sweep over one language's strings and shows what it finds. The constructor starts
 * a worker thread that calls SweepLanguage. The worker posts progress and the final findings back
 * to the GUI thread through queued calls. OnFinished joins the thread, stores the findings, then
 * fills the status line, the kind filter and the table. A double-click calls the open callback; an
 * accepted edit goes to Recheck, which updates every entry with the same English and checks only
 * those again. Cancel and the destructor set an atomic flag that the sweep is given.
 */
#include "editor/ui/QualityView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/ui/CheckCaptions.h"
#include "editor/ui/FileDialogs.h"
#include "editor/ui/RowDetails.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WindowSizes.h"
#include "platform/WholeFile.h"

namespace lingua::editor::ui {

namespace {

// The explicit size is passed because a string_view need not end in a NUL.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The kind cell keeps the finding's index into m_entries, so a row still leads to its entry after
// filtering.
constexpr int kEntryRole = Qt::UserRole + 1;

} // namespace

QualityView::QualityView(const localisation::CLanguage* strings, std::vector<catalogue::TextEntry> entries,
                         catalogue::CheckServices services, catalogue::CheckKinds kinds, OpenEntry open,
                         QWidget* parent)
    : QDialog(parent), m_strings(strings), m_entries(std::move(entries)), m_services(std::move(services)),
      m_kinds(kinds), m_open(std::move(open)), m_notice(new QLabel(this)), m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_cancelButton(new QPushButton(UiString(strings, u"IDS_CANCEL", "Ca&ncel"), this)), m_filter(new QComboBox(this)),
      m_table(new QTableWidget(0, 4, this)),
      m_export(new QPushButton(UiString(strings, u"IDS_QUALITY_EXPORT", "&Export CSV") + QStringLiteral("..."), this))
{
    setObjectName(QStringLiteral("qualityView"));
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_QUALITY_VIEW", "&Quality review")));
    m_progress->setObjectName(QStringLiteral("sweepProgress"));
    m_cancelButton->setObjectName(QStringLiteral("cancelSweep"));
    m_filter->setObjectName(QStringLiteral("kindFilter"));
    m_table->setObjectName(QStringLiteral("findings"));
    m_export->setObjectName(QStringLiteral("exportFindings"));
    // QProgressBar takes int, so the entry count is clamped to INT_MAX; 1200 entries give a range
    // of 0 to 1200.
    m_progress->setRange(0, static_cast<int>(std::min<size_t>(m_entries.size(), INT_MAX)));
    m_table->setHorizontalHeaderLabels({UiString(strings, u"IDS_QUALITY_KIND", "Kind"),
                                        UiString(strings, u"IDS_QUALITY_ENGLISH", "English"),
                                        UiString(strings, u"IDS_QUALITY_TRANSLATION", "Translation"),
                                        UiString(strings, u"IDS_QUALITY_DIFFERENCE", "What differs")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setAccessibleName(windowTitle());
    // The filter and Export stay disabled until OnFinished has findings to show.
    m_filter->setEnabled(false);
    m_export->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_status, 1);
    top->addWidget(m_progress, 1);
    top->addWidget(m_cancelButton);
    auto* bottom = new QHBoxLayout;
    auto* filterLabel = new QLabel(UiString(strings, u"IDS_SHOW", "S&how:"), this);
    filterLabel->setBuddy(m_filter);
    bottom->addWidget(filterLabel);
    bottom->addWidget(m_filter, 1);
    bottom->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    m_notice->setObjectName(QStringLiteral("qualityNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    layout->addWidget(m_notice);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    // the kind is short; the texts and what differs share the width
    ShareColumns(m_table, m_table->horizontalHeader(),
                 TextColumnShapes(4, {EnglishColumn, TranslationColumn, DifferenceColumn}));
    layout->addWidget(MakeRowDetails(m_table, {EnglishColumn, TranslationColumn, DifferenceColumn},
                                     UiString(strings, u"IDS_ROW_DETAILS", "The chosen row"), this));
    layout->addLayout(bottom);
    resize(WithinScreen(this, QSize(1000, 600)));

    // Only sets the flag; the sweep receives &m_cancel and stops on its own.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
    // FillFilter blocks signals while it rebuilds, so this fires only on a change the user makes
    // or on setCurrentIndex outside that block.
    connect(m_filter, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { FillTable(); });
    connect(m_export, &QPushButton::clicked, this, &QualityView::OnExport);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenRow(row); });

    m_status->setText(UiString(strings, u"IDS_QUALITY_SWEEPING", "Checking every string..."));
    // The worker reads m_entries and m_services while it runs, so the GUI side must not change
    // them until m_finished is set. OpenRow checks that flag before any edit.
    m_sweep = std::thread([this, kinds] {
        std::vector<catalogue::SweepFinding> findings = catalogue::SweepLanguage(
            m_entries, m_services, kinds,
            [this](size_t done) {
                // Progress is queued so the progress bar is only touched on the GUI thread.
                QMetaObject::invokeMethod(
                    this, [this, done] { OnProgress(done); }, Qt::QueuedConnection);
            },
            &m_cancel);
        // Read after SweepLanguage returns, so it records whether a cancel was asked by the time
        // the sweep ended.
        const bool cancelled = m_cancel.load();
        // The findings move into the queued call and reach OnFinished on the GUI thread; posting
        // this is the worker's last step.
        QMetaObject::invokeMethod(
            this,
            [this, findings = std::move(findings), cancelled]() mutable { OnFinished(std::move(findings), cancelled); },
            Qt::QueuedConnection);
    });
}

// The worker uses this object's members, so it must stop before they are destroyed.
QualityView::~QualityView()
{
    StopSweep();
}

// join blocks until SweepLanguage sees the flag and the worker returns.
void QualityView::StopSweep()
{
    m_cancel = true;
    if (m_sweep.joinable())
        m_sweep.join();
}

// Must run on the GUI thread, because m_finished is set only when the queued OnFinished call is
// processed. Events are handled in 50 ms slices until then.
void QualityView::WaitForSweep()
{
    while (!m_finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void QualityView::SetNotice(const QString& notice)
{
    m_notice->setText(notice);
    // An empty notice hides the line.
    m_notice->setVisible(!notice.isEmpty());
}

void QualityView::OnProgress(size_t done)
{
    m_progress->setValue(static_cast<int>(std::min<size_t>(done, INT_MAX)));
}

void QualityView::OnFinished(std::vector<catalogue::SweepFinding> findings, bool cancelled)
{
    // The worker posted this call as its last step, so the join returns almost at once. Joining
    // here also leaves nothing for StopSweep to join later.
    if (m_sweep.joinable())
        m_sweep.join();
    m_findings = std::move(findings);
    // From here OpenRow accepts double-clicks.
    m_finished = true;
    m_cancelled = cancelled;
    m_progress->hide();
    m_cancelButton->hide();
    ShowStatus();
    FillFilter();
    m_filter->setEnabled(true);
    FillTable();
    emit SweepFinished();
}

void QualityView::ShowStatus()
{
    // Reads, for example, "12 findings (cancelled before the end)" after a cancel.
    QString status = UiString(m_strings, u"IDS_QUALITY_FOUND", "%1 findings").arg(m_findings.size());
    if (m_cancelled)
        status += QStringLiteral(" ") + UiString(m_strings, u"IDS_QUALITY_CANCELLED", "(cancelled before the end)");
    m_status->setText(status);
    // Export is enabled only when there is at least one finding.
    m_export->setEnabled(!m_findings.empty());
}

// The kinds with findings and their counts; the kind chosen stays chosen.
void QualityView::FillFilter()
{
    // The first item's data is -1, meaning all kinds; each other item holds its kind as an int.
    const QVariant chosen = m_filter->currentData();
    const auto counts = Counts();
    // Signals are blocked so that clear and addItem do not call FillTable halfway through; callers
    // refill the table afterwards.
    m_filter->blockSignals(true);
    m_filter->clear();
    m_filter->addItem(UiString(m_strings, u"IDS_QUALITY_ALL_KINDS", "All kinds") +
                          QStringLiteral(" (%1)").arg(m_findings.size()),
                      -1);
    for (const catalogue::CheckKindRow& row : catalogue::kCheckKindTable) {
        const size_t count = counts[static_cast<size_t>(row.kind)];
        if (count)
            m_filter->addItem(WithoutMnemonic(CheckCaption(m_strings, row.kind)) + QStringLiteral(" (%1)").arg(count),
                              static_cast<int>(row.kind));
    }
    // A kind with no findings left has no item, so findData gives -1 and the filter falls back to
    // "All kinds". Example: the last finding of the chosen kind is fixed by an edit.
    const int index = chosen.isValid() ? m_filter->findData(chosen) : -1;
    m_filter->setCurrentIndex(index < 0 ? 0 : index);
    m_filter->blockSignals(false);
}

void QualityView::OpenRow(int row)
{
    const QTableWidgetItem* item = m_table->item(row, KindColumn);
    // Ignored before the sweep has finished, without an open callback, or on a row with no kind
    // cell.
    if (!item || !m_open || !m_finished)
        return;
    const size_t index = item->data(kEntryRole).toULongLong();
    // The callback returns a text only for an accepted edit; a cancelled dialog leaves everything
    // as it is.
    if (std::optional<std::string> text = m_open(m_entries[index]))
        Recheck(index, std::move(*text));
}

void QualityView::Recheck(size_t index, std::string text)
{
    // An index outside m_entries is ignored.
    if (index >= m_entries.size())
        return;
    m_edited = true;
    // A deque keeps existing elements in place on push_back, so the views set by earlier edits
    // stay valid.
    m_editedTexts.push_back(std::move(text));
    const std::string_view english = m_entries[index].english;
    std::vector<size_t> changed;
    // Every entry with the same English gets the new text. If three entries share it, all three
    // change and all three are checked again.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].english == english) {
            m_entries[i].translation = m_editedTexts.back();
            changed.push_back(i);
        }
    }
    // The current row is restored after the refill, clamped to the new table. Row 7 of a table
    // that now has 5 rows becomes row 4, and -1 becomes 0.
    const int row = m_table->currentRow();
    // Only the findings of the changed entries are redone; the findings for every other entry are
    // kept.
    catalogue::RecheckEntries(m_findings, m_entries, changed, m_services, m_kinds);
    ShowStatus();
    FillFilter();
    FillTable();
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(std::min(std::max(row, 0), m_table->rowCount() - 1), KindColumn);
}

void QualityView::FillTable()
{
    // An empty combo has no current data, which also means all kinds (-1).
    const int kind = m_filter->currentData().isValid() ? m_filter->currentData().toInt() : -1;
    m_table->setRowCount(0);
    // Repainting is off while rows are added, so the table is not redrawn once per row.
    m_table->setUpdatesEnabled(false);
    for (const catalogue::SweepFinding& finding : m_findings) {
        if (kind != -1 && static_cast<int>(finding.kind) != kind)
            continue;
        const catalogue::TextEntry& entry = m_entries[finding.entry];
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto* kindItem = new QTableWidgetItem(WithoutMnemonic(CheckCaption(m_strings, finding.kind)));
        kindItem->setData(kEntryRole, static_cast<qulonglong>(finding.entry));
        m_table->setItem(row, KindColumn, kindItem);
        m_table->setItem(row, EnglishColumn, new QTableWidgetItem(FromUtf8(entry.english)));
        m_table->setItem(row, TranslationColumn, new QTableWidgetItem(FromUtf8(entry.translation)));
        m_table->setItem(row, DifferenceColumn, new QTableWidgetItem(FromUtf8(finding.detail)));
    }
    m_table->setUpdatesEnabled(true);
}

bool QualityView::ExportTo(const QString& path, QString& reason) const
{
    // Each kind's caption goes into the CSV as UTF-8, without its mnemonic.
    const std::string csv = catalogue::FindingsCsv(m_findings, m_entries, [this](catalogue::CheckKind kind) {
        const QByteArray caption = WithoutMnemonic(CheckCaption(m_strings, kind)).toUtf8();
        return std::string(caption.constData(), static_cast<size_t>(caption.size()));
    });
    // The path is passed in the local 8-bit encoding.
    const QByteArray file = path.toLocal8Bit();
    const platform::FileResult written = platform::WriteWholeFile(std::string(file.constData()), csv);
    // `reason` is written only when the write fails.
    if (!written)
        reason = QString::fromStdString(written.Reason());
    return static_cast<bool>(written);
}

void QualityView::OnExport()
{
    const QString path = FileDialogs::SaveFileName(this, QStringLiteral("findings.csv"), QStringLiteral("CSV (*.csv)"));
    // An empty path ends the command without writing anything.
    if (path.isEmpty())
        return;
    QString reason;
    if (!ExportTo(path, reason))
        QMessageBox::warning(this, windowTitle(), path + QStringLiteral("\n") + reason);
}

} // namespace lingua::editor::ui
