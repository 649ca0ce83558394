#include "editor/ui/CEditDlg.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include <algorithm>

#include "editor/catalogue/AppContext.h"
#include "editor/ui/TranslationBox.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WarningsPanel.h"

namespace lingua::editor::ui {

namespace {

// Dialog units of the 8-point dialog font, in pixels.
constexpr int kUnitX = 3;  // per 2 units
constexpr int kUnitY = 13; // per 8 units
constexpr int kDialogWidth = 335;
constexpr int kDialogHeight = 130;
// Rows of warnings the panel shows without scrolling.
constexpr int kWarningRows = 5;

int PixelsX(int units)
{
    return units * kUnitX / 2;
}
int PixelsY(int units)
{
    return units * kUnitY / 8;
}

QPlainTextEdit* MakeEdit(QWidget* parent, int id, bool readOnly)
{
    QPlainTextEdit* edit = MakeTextBox(parent, readOnly, false);
    edit->setObjectName(QString::number(id));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

// The panel's height at `width` with room for `rows` warnings, each whole:
// the notice, the heading and the list's rows as their fonts lay them out.
int WarningsHeight(const WarningsPanel& panel, int width, int rows)
{
    QLayout* layout = panel.layout();
    auto* list = panel.findChild<QListWidget*>();
    if (!layout || !list)
        return panel.sizeHint().height();
    int height = 0;
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (!widget)
            continue;
        ++shown;
        if (widget == list)
            continue;
        height += widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    }
    // The refusal's row carries an icon and is the tallest kind of row.
    list->addItem(
        new QListWidgetItem(list->style()->standardIcon(QStyle::SP_MessageBoxCritical), QStringLiteral("Xg")));
    const int rowHeight = list->sizeHintForRow(list->count() - 1);
    delete list->takeItem(list->count() - 1);
    return height + layout->spacing() * std::max(0, shown - 1) + rows * rowHeight + 2 * list->frameWidth() + 2;
}

} // namespace

CEditDlg::CEditDlg(const catalogue::AppContext& context, bool rightToLeft, QWidget* parent)
    : CEditDlg(rightToLeft, parent)
{
    m_strings = context.uiStringTable.get();
    m_catalogueRightToLeft = context.currentLanguage && context.currentLanguage->rightToLeft;
    if (context.currentLanguage)
        m_languageName = LanguageName(m_strings, context.currentLanguage->code, context.currentLanguage->name);
}

CEditDlg::CEditDlg(bool rightToLeft, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_rightToLeft(rightToLeft)
{
    setObjectName(QString::number(IDD));
    setModal(true);
    // Mirrored before the controls exist, so every one of them follows.
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setFixedSize(PixelsX(kDialogWidth), PixelsY(kDialogHeight));

    // Each box under its label, which names it for a screen reader too.
    m_englishLabel = new QLabel(this);
    m_englishLabel->setObjectName(QStringLiteral("englishLabel"));
    Place(m_englishLabel, 7, 2, 271, 10);
    m_englishEdit = MakeEdit(this, IDC_ENGLISH, true);
    Place(m_englishEdit, 7, 12, 271, 40);
    m_englishLabel->setBuddy(m_englishEdit);
    // Mirrored, the label points from the English text to the translation
    // only when read right to left; a leading right-to-left mark makes Qt
    // lay it out so, as it would any right-to-left text.
    auto* arrow = new QLabel(rightToLeft ? QStringLiteral("\u200F=>") : QStringLiteral("=>"), this);
    arrow->setObjectName(kArrowLabelName);
    Place(arrow, 26, 80, 12, 8);
    m_translationLabel = new QLabel(this);
    m_translationLabel->setObjectName(QStringLiteral("translationLabel"));
    Place(m_translationLabel, 57, 54, 271, 10);
    m_translationEdit = MakeEdit(this, IDC_TRANSLATION, false);
    Place(m_translationEdit, 57, 64, 271, 40);
    m_translationLabel->setBuddy(m_translationEdit);

    m_ok = new QPushButton(QStringLiteral("Save"), this);
    m_ok->setObjectName(QString::number(IDOK));
    m_ok->setDefault(true);
    Place(m_ok, 133, 109, 84, 14);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QString::number(IDCANCEL));
    Place(m_cancel, 244, 109, 84, 14);

    connect(m_ok, &QPushButton::clicked, this, &CEditDlg::OnOK);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this), &QShortcut::activated, this,
            &CEditDlg::CopyEnglish);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CEditDlg::Place(QWidget* control, int x, int y, int width, int height)
{
    // A mirrored dialog counts x from its right edge.
    const int left = m_rightToLeft ? kDialogWidth - x - width : x;
    control->setGeometry(PixelsX(left), PixelsY(y), PixelsX(width), PixelsY(height));
}

void CEditDlg::showEvent(QShowEvent* event)
{
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CEditDlg::OnInitDialog()
{
    m_englishEdit->setPlainText(m_english);
    m_translationEdit->setPlainText(m_translation);
    m_englishLabel->setText(WithoutMnemonic(ui::UiString(m_strings, u"IDS_ENGLISH", "English")) + QLatin1Char(':'));
    QString translation = WithoutMnemonic(ui::UiString(m_strings, u"IDS_TEXT", "Translation"));
    if (!m_languageName.isEmpty())
        translation += QStringLiteral(" \u2014 ") + m_languageName;
    m_translationLabel->setText(translation + QLatin1Char(':'));
    m_ok->setText(ui::UiString(m_strings, u"IDS_OK"));
    m_cancel->setText(ui::UiString(m_strings, u"IDS_CANCEL"));
    // Read out by a screen reader; the boxes carry no label of their own.
    m_englishEdit->setAccessibleName(WithoutMnemonic(ui::UiString(m_strings, u"IDS_ENGLISH", "English")));
    m_translationEdit->setAccessibleName(WithoutMnemonic(ui::UiString(m_strings, u"IDS_TEXT", "Translation")));
    m_ok->setEnabled(true); // whatever the translation holds; later changes decide
    connect(m_translationEdit, &QPlainTextEdit::textChanged, this, &CEditDlg::OnTranslationChanged);
    m_translationEdit->setFocus();
    if (m_selectTranslation)
        m_translationEdit->selectAll();
}

void CEditDlg::CopyEnglish()
{
    CopyEnglishInto(*m_translationEdit, m_english);
}

QString CEditDlg::TypedText() const
{
    return ui::TypedText(m_translation, *m_translationEdit);
}

void CEditDlg::OnTranslationChanged()
{
    m_ok->setEnabled(!m_translationEdit->document()->isEmpty());
    if (m_alsoReplaces) {
        const QString line = m_describeReplaced(TypedText());
        m_alsoReplaces->setText(line);
        m_alsoReplaces->setVisible(!line.isEmpty());
    }
}

void CEditDlg::AddAlsoReplaces(std::function<QString(const QString& typed)> describe)
{
    const QString line = describe(TypedText());
    if (line.isEmpty() && describe(QString()).isEmpty())
        return; // nothing elsewhere to replace, whatever is typed
    m_describeReplaced = std::move(describe);
    const int margin = std::min(m_translationEdit->x(), width() - m_translationEdit->x() - m_translationEdit->width());
    const int lineHeight = fontMetrics().height() * 2;
    const int top = height();
    setFixedSize(width(), top + lineHeight + margin);
    m_alsoReplaces = new QLabel(line, this);
    m_alsoReplaces->setObjectName(QLatin1String(kAlsoReplacesName));
    m_alsoReplaces->setWordWrap(true);
    m_alsoReplaces->setGeometry(margin, top, width() - 2 * margin, lineHeight);
    m_alsoReplaces->setVisible(!line.isEmpty());
}

QString CEditDlg::AlsoReplaces() const
{
    return m_alsoReplaces && !m_alsoReplaces->isHidden() ? m_alsoReplaces->text() : QString();
}

void CEditDlg::OnOK()
{
    const QString typed = TypedText();
    if (RefuseDifferingSymbols(this, m_strings, m_catalogueRightToLeft, m_english, typed))
        return;
    m_translation = typed;
    accept();
}

void CEditDlg::AddWarningsAndGoOnKey(catalogue::CheckKinds kinds, const catalogue::CheckServices* services,
                                     const QString& notice)
{
    // Under the buttons, as wide as the edits with the same margin on both
    // sides, so a mirrored dialog needs no other place for it.
    const int margin = std::min(m_translationEdit->x(), width() - m_translationEdit->x() - m_translationEdit->width());
    const int top = height();
    auto* panel = new WarningsPanel(
        m_strings, m_english, kinds, m_translationEdit, [this] { return TypedText(); }, this, services, notice);
    const int panelWidth = width() - 2 * margin;
    const int panelHeight = WarningsHeight(*panel, panelWidth, kWarningRows);
    setFixedSize(width(), top + panelHeight + margin);
    panel->setGeometry(margin, top, panelWidth, panelHeight);

    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (!m_ok->isEnabled())
                return; // an empty box, as for OK
            m_goOn = true;
            OnOK();
            if (result() != QDialog::Accepted)
                m_goOn = false; // the symbol check refused it
        });
    }
}

QString CEditDlg::ResultText() const
{
    return WithoutTrailingBreaks(m_translation);
}

} // namespace lingua::editor::ui
