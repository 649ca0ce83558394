/*
 * Shows, below the edit dialog's translation box, what the typed translation draws: first a
 * refusal line when its format symbols differ from the English text, then the findings of the
 * chosen check kinds, then a hint about numbered symbols. Update runs once at construction and
 * again on each text change of the box, judging the text `saved` returns rather than the box's raw
 * text, and sets the heading and accessible name to match.
 */
#include "editor/ui/WarningsPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/ui/CheckCaptions.h"
#include "editor/ui/TranslationBox.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

std::string Utf8(const QString& text)
{
    return Utf16ToUtf8(text.toStdU16String());
}

} // namespace

// The services are copied when given; m_hasServices records whether they were, since m_services
// always holds a value.
WarningsPanel::WarningsPanel(const localisation::CLanguage* strings, QString english, catalogue::CheckKinds kinds,
                             QPlainTextEdit* translation, std::function<QString()> saved, QWidget* parent,
                             const catalogue::CheckServices* services, const QString& notice)
    : QWidget(parent), m_strings(strings), m_english(std::move(english)), m_kinds(kinds),
      m_services(services ? *services : catalogue::CheckServices()), m_hasServices(services != nullptr),
      m_translation(translation), m_saved(std::move(saved)), m_heading(new QLabel(this)), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("warningsPanel"));
    m_list->setObjectName(QLatin1String(kListName));
    // The list takes no focus or selection, so it only reports.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (!notice.isEmpty()) {
        auto* note = new QLabel(notice, this);
        note->setObjectName(QStringLiteral("qualityNotice"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    // Update runs once here so the panel matches the starting text before any typing.
    connect(m_translation, &QPlainTextEdit::textChanged, this, &WarningsPanel::Update);
    Update();
}

QStringList WarningsPanel::Shown() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

void WarningsPanel::Update()
{
    // Both texts are converted to UTF-8 on each update, as the checks take std::string.
    const std::string english = Utf8(m_english);
    const std::string translation = Utf8(m_saved());
    catalogue::CheckSubject subject{english, translation, m_hasServices ? &m_services : nullptr};
    subject.editingSameEnglish = true;
    const std::vector<catalogue::Finding> warnings = catalogue::FindFindings(subject, m_kinds);
    m_list->clear();
    // What OK would refuse comes first, while the translator can still mend it.
    const QString refusal = DifferingSymbolMessage(m_strings, m_english, m_saved());
    if (!refusal.isEmpty())
        m_list->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_MessageBoxCritical), refusal));
    for (const catalogue::Finding& finding : warnings)
        m_list->addItem(FindingText(m_strings, finding));
    // Two or more plain strings: a language with another word order may
    // number them; a hint, no warning.
    const std::u16string hint = catalogue::PositionalHint(
        UiString(m_strings, u"IDS_SYMBOL_POSITIONAL_HINT").toStdU16String(), m_english.toStdU16String());
    // An empty hint adds no item.
    if (!hint.empty())
        m_list->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                            QString::fromStdU16String(hint)));
    // A refusal takes the heading even when there are no other warnings.
    if (!refusal.isEmpty())
        m_heading->setText(UiString(m_strings, u"IDS_WARNINGS_REFUSED", "OK saves once the first line is mended:"));
    else
        m_heading->setText(
            warnings.empty() ? UiString(m_strings, u"IDS_NO_WARNINGS", "No warnings.")
                             : UiString(m_strings, u"IDS_WARNINGS", "Differs from the English text (OK still saves):"));
    // The accessible name follows the heading, so it always states the list's current state.
    m_list->setAccessibleName(m_heading->text());
}

} // namespace lingua::editor::ui
