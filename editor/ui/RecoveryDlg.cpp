/*
 * Asks whether to restore the edits a journal still holds unsaved. The rows are the journal edits,
 * followed by any drafts added by OfferDrafts. Each row has a checkbox in the language column that
 * starts checked. Restore all, Restore chosen and Discard each record an Answer and the chosen
 * edits and drafts, then accept. Ask returns that Answer, after running either the dialog or a
 * test answerer set by SetTestAnswerer. Damaged parts of the journal are described as plain text
 * under the table.
 */
#include "editor/ui/RecoveryDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/journal/ShownEdit.h"
#include "editor/ui/UiString.h"

#include "editor/ui/RowDetails.h"
#include "editor/ui/SharedColumns.h"
#include "editor/ui/WindowSizes.h"

namespace lingua::editor::ui {

namespace {

// One answerer is shared by every RecoveryDlg; while it is set, Ask calls it instead of exec.
std::function<void(RecoveryDlg&)>& TestAnswerer()
{
    static std::function<void(RecoveryDlg&)> answerer;
    return answerer;
}

// Texts from the journal file: shown so that none can steer how the line reads.
QString FromUtf8(const std::string& text)
{
    return QString::fromStdU16String(journal::ShownPlainly(text));
}

// A language with an empty name falls back to the code itself, like an unknown code.
QString LanguageName(const catalogue::AppContext& context, const std::string& code)
{
    const std::u16string wide = Utf8ToUtf16(code);
    for (const catalogue::LanguageInfo& language : context.languages) {
        if (language.code == wide && !language.name.empty())
            return ui::LanguageName(context.uiStringTable.get(), wide, language.name);
    }
    return QString::fromStdU16String(wide);
}

} // namespace

// Passing an empty function clears the answerer, and Ask shows the dialog again.
void RecoveryDlg::SetTestAnswerer(std::function<void(RecoveryDlg&)> answerer)
{
    TestAnswerer() = std::move(answerer);
}

RecoveryDlg::RecoveryDlg(const catalogue::AppContext& context, std::vector<journal::JournalEdit> edits,
                         const std::vector<journal::DamagedPart>& damaged, QWidget* parent)
    : QDialog(parent), m_edits(std::move(edits)), m_context(context), m_table(new QTableView(this)),
      m_model(new QStandardItemModel(this)), m_damaged(new QLabel(this))
{
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("recovery"));
    setWindowTitle(UiString(strings, u"IDS_RECOVERY_TITLE", "Restore unsaved edits"));
    auto* text = new QLabel(UiString(strings, u"IDS_RECOVERY_TEXT",
                                     "LinguaDesk ended before these edits were saved, exported or reported. "
                                     "Restore them?"),
                            this);
    text->setWordWrap(true);

    m_model->setHorizontalHeaderLabels({UiString(strings, u"IDS_COLUMN_LANGUAGE", "Language"),
                                        UiString(strings, u"IDS_ENGLISH", "English"),
                                        UiString(strings, u"IDS_COLUMN_NEW_TEXT", "New text")});
    // Model rows are built in m_edits order; OnRestoreChosen relies on row i being m_edits[i].
    for (const journal::JournalEdit& edit : m_edits) {
        auto* language = new QStandardItem(LanguageName(context, edit.languageCode));
        language->setCheckable(true);
        language->setCheckState(Qt::Checked);
        m_model->appendRow(
            {language, new QStandardItem(FromUtf8(edit.english)), new QStandardItem(FromUtf8(edit.newText))});
    }
    m_table->setObjectName(QString::number(IDC_EDITS));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->resizeColumnToContents(LanguageColumn);

    m_damaged->setObjectName(QString::number(IDC_DAMAGED));
    m_damaged->setWordWrap(true);
    // Plain text, so that a damage description is never read as rich text.
    m_damaged->setTextFormat(Qt::PlainText);
    // The label holds the heading line and then one line per damaged part.
    if (!damaged.empty()) {
        QStringList parts;
        for (const journal::DamagedPart& part : damaged)
            parts << QString::fromStdU16String(journal::DescribeDamage(part));
        m_damaged->setText(UiString(strings, u"IDS_RECOVERY_DAMAGED",
                                    "These parts of the journal are damaged and were passed over; the file keeps "
                                    "them until you choose:") +
                           QLatin1Char('\n') + parts.join(QLatin1Char('\n')));
    }
    m_damaged->setVisible(!damaged.empty());

    auto* restoreAll = new QPushButton(UiString(strings, u"IDS_RESTORE_ALL", "Restore &all"), this);
    restoreAll->setObjectName(QString::number(IDC_RESTORE_ALL));
    auto* restoreChosen = new QPushButton(UiString(strings, u"IDS_RESTORE_CHOSEN", "Restore &chosen"), this);
    restoreChosen->setObjectName(QString::number(IDC_RESTORE_CHOSEN));
    auto* discard = new QPushButton(UiString(strings, u"IDS_DISCARD", "&Discard"), this);
    discard->setObjectName(QString::number(IDC_DISCARD));
    discard->setAutoDefault(false);
    // Enter restores all; Discard is not auto-default, so focus never makes it the Enter button.
    restoreAll->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restoreAll);
    buttons->addWidget(restoreChosen);
    buttons->addWidget(discard);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_damaged);
    layout->addLayout(buttons);
    resize(720, 380);

    connect(restoreAll, &QPushButton::clicked, this, &RecoveryDlg::OnRestoreAll);
    connect(restoreChosen, &QPushButton::clicked, this, &RecoveryDlg::OnRestoreChosen);
    connect(discard, &QPushButton::clicked, this, &RecoveryDlg::OnDiscard);
    // the texts share the list's width; the chosen row's texts show whole under it
    ShareColumns(m_table, m_table->horizontalHeader(), TextColumnShapes(3, {EnglishColumn, NewTextColumn}));
    // Placed just under the table and above the damage label, which has already been added to the
    // layout.
    layout->insertWidget(layout->indexOf(m_table) + 1,
                         MakeRowDetails(m_table, {EnglishColumn, NewTextColumn},
                                        UiString(strings, u"IDS_ROW_DETAILS", "The chosen row"), this));
    resize(WithinScreen(this, QSize(860, 480)));
}

QString RecoveryDlg::DamagedText() const
{
    return m_damaged->text();
}

void RecoveryDlg::OfferDrafts(std::vector<journal::JournalEdit> drafts)
{
    // Every "%1" is replaced with the language name, giving for example "French, typed and not
    // accepted".
    const QString typed = UiString(m_context.uiStringTable.get(), u"IDS_RECOVERY_DRAFT", "%1, typed and not accepted");
    for (const journal::JournalEdit& draft : drafts) {
        auto* language =
            new QStandardItem(QString(typed).replace(QLatin1String("%1"), LanguageName(m_context, draft.languageCode)));
        language->setCheckable(true);
        language->setCheckState(Qt::Checked);
        m_model->appendRow(
            {language, new QStandardItem(FromUtf8(draft.english)), new QStandardItem(FromUtf8(draft.newText))});
    }
    // Draft rows follow the edit rows in this order, so draft k sits in row m_edits.size() + k.
    m_drafts.insert(m_drafts.end(), drafts.begin(), drafts.end());
}

void RecoveryDlg::SetChosen(int row, bool chosen)
{
    // A row outside the model yields no item and is ignored.
    if (QStandardItem* item = m_model->item(row, LanguageColumn))
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
}

void RecoveryDlg::OnRestoreAll()
{
    m_answer = Answer::Restore;
    // All edits and drafts are taken, whatever their checkboxes show.
    m_chosen = m_edits;
    m_chosenDrafts = m_drafts;
    accept();
}

void RecoveryDlg::OnRestoreChosen()
{
    m_answer = Answer::Restore;
    m_chosen.clear();
    m_chosenDrafts.clear();
    // Rows below m_edits.size() are edits, and the rest are drafts. With 3 edits and 2 drafts, row
    // 4 is m_drafts[1].
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, LanguageColumn)->checkState() != Qt::Checked)
            continue;
        const auto at = static_cast<std::size_t>(row);
        if (at < m_edits.size())
            m_chosen.push_back(m_edits[at]);
        else
            m_chosenDrafts.push_back(m_drafts[at - m_edits.size()]);
    }
    accept();
}

void RecoveryDlg::OnDiscard()
{
    // Discard also accepts the dialog; callers tell the outcomes apart by the answer, not by the
    // dialog result.
    m_answer = Answer::Discard;
    m_chosen.clear();
    m_chosenDrafts.clear();
    accept();
}

// Returns m_answer as the button handlers or the test answerer left it.
RecoveryDlg::Answer RecoveryDlg::Ask()
{
    if (TestAnswerer())
        TestAnswerer()(*this);
    else
        exec();
    return m_answer;
}

} // namespace lingua::editor::ui
