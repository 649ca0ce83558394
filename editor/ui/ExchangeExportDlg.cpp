/*
 * Builds the export dialog and reads back its choices once exec returns. Every language in the
 * context becomes a checkable list item that carries its code in a hidden role, and only the
 * current language starts checked. Two radio buttons choose between all strings and the current
 * filter. An XLIFF export adds a version combo box, and Format reads it. ExchangeCommands calls
 * Codes, CurrentFilterOnly and Format after the dialog is accepted.
 */
#include "editor/ui/ExchangeExportDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {
// Holds the language code beside the displayed name, so Codes returns codes even though the list
// shows names.
constexpr int kCodeRole = Qt::UserRole + 1;
}

ExchangeExportDlg::ExchangeExportDlg(const catalogue::AppContext& context, bool xliff, QWidget* parent)
    : QDialog(parent), m_xliff(xliff), m_languages(new QListWidget(this))
{
    const localisation::CLanguage* strings = context.uiStringTable.get();
    setLayoutDirection(context.uiRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setObjectName(QStringLiteral("exchangeExport"));
    setWindowTitle(UiString(strings, u"IDS_EXCHANGE_TITLE", "Export for a translator"));

    // Each control's objectName is its id in digits, so other code can find a control by its
    // number.
    m_languages->setObjectName(QString::number(IDC_LANGUAGES));
    for (const catalogue::LanguageInfo& language : context.languages) {
        auto* item = new QListWidgetItem(QString::fromStdU16String(language.name), m_languages);
        item->setData(kCodeRole, QString::fromStdU16String(language.code));
        // Leaving out ItemIsSelectable means a click only toggles the check box; the check state
        // alone decides what is exported.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Matches by address, so only the entry that currentLanguage points to in
        // context.languages starts checked.
        item->setCheckState(&language == context.currentLanguage ? Qt::Checked : Qt::Unchecked);
    }
    m_all = new QRadioButton(UiString(strings, u"IDS_EXCHANGE_ALL", "&All strings"), this);
    m_all->setObjectName(QString::number(IDC_ALL_STRINGS));
    m_filter = new QRadioButton(
        UiString(strings, u"IDS_EXCHANGE_FILTER", "Strings of the current &filter and version list"), this);
    m_filter->setObjectName(QString::number(IDC_CURRENT_FILTER));
    // The two radio buttons share a parent and are therefore exclusive; "all strings" is the
    // default.
    m_all->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(UiString(strings, u"IDS_EXCHANGE_LANGUAGES", "Languages (one file each):"), this));
    layout->addWidget(m_languages);
    layout->addWidget(m_all);
    layout->addWidget(m_filter);
    // The combo box exists only for XLIFF, and m_version stays null for a PO export.
    if (xliff) {
        m_version = new QComboBox(this);
        m_version->setObjectName(QString::number(IDC_XLIFF_VERSION));
        m_version->addItem(QStringLiteral("XLIFF 1.2"));
        m_version->addItem(QStringLiteral("XLIFF 2.0"));
        auto* form = new QFormLayout;
        form->addRow(UiString(strings, u"IDS_EXCHANGE_VERSION", "XLIFF version:"), m_version);
        layout->addLayout(form);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(UiString(strings, u"IDS_OK", "&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(IDC_OK));
    QPushButton* cancel = buttons->addButton(UiString(strings, u"IDS_CANCEL", "Ca&ncel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    // The buttons' roles are connected to accept and reject, so exec returns Accepted only through
    // OK.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<std::string> ExchangeExportDlg::Codes() const
{
    std::vector<std::string> codes;
    // Goes through the items in list order, so the codes keep the order of context.languages.
    for (int i = 0; i < m_languages->count(); ++i) {
        const QListWidgetItem* item = m_languages->item(i);
        if (item->checkState() == Qt::Checked)
            codes.push_back(Utf16ToUtf8(item->data(kCodeRole).toString().toStdU16String()));
    }
    return codes;
}

bool ExchangeExportDlg::CurrentFilterOnly() const
{
    return m_filter->isChecked();
}

exchange::ExchangeFormat ExchangeExportDlg::Format() const
{
    // Format checks m_xliff first because a PO dialog has no combo box to read.
    if (!m_xliff)
        return exchange::ExchangeFormat::Po;
    // Index 1 is the second entry, "XLIFF 2.0"; every other index gives 1.2.
    return m_version->currentIndex() == 1 ? exchange::ExchangeFormat::Xliff20 : exchange::ExchangeFormat::Xliff12;
}

} // namespace lingua::editor::ui
