/*
 * Fills the edit dialog's suggestion list and lets the translator take one. ShowSuggestions keeps
 * at most nine suggestions, sets the heading and gives each row a rich-text label built by
 * RowText. For memory and catalogue matches, that label underlines the differing English words
 * through MarkedEnglish. Take copies a suggestion's text into the translation box; a double click
 * or the Ctrl+digit keys from AddTakeKeys call it. AddSuggestions grows the dialog downward and
 * places the panel there. The destructor clears the shared Wanted flag, so a look-up still running
 * for this panel can tell it is gone.
 */
#include "editor/ui/SuggestionsPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "editor/ui/CEditDlg.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

// `from` and `length` count UTF-8 bytes of `text`. Each range is escaped on its own, so a '<' or
// '&' in the English shows as written inside the rich text.
QString Escaped(const std::string& text, std::size_t from, std::size_t length)
{
    return QString::fromUtf8(text.data() + from, static_cast<qsizetype>(length)).toHtmlEscaped();
}

// The English with its differing words underlined.
QString MarkedEnglish(const memory::Suggestion& suggestion)
{
    QString marked;
    std::size_t at = 0;
    // Precondition: the spans come in ascending order, without overlap, inside the English, and
    // `at` is the byte just after the last one copied. For "Open file" with one span {5, 4}, this
    // gives "Open ", then "file" bold and underlined, then an empty tail.
    for (const memory::TextSpan& span : suggestion.differing) {
        marked += Escaped(suggestion.english, at, span.offset - at);
        marked += QStringLiteral("<u><b>") + Escaped(suggestion.english, span.offset, span.length) +
                  QStringLiteral("</b></u>");
        at = span.offset + span.length;
    }
    return marked + Escaped(suggestion.english, at, suggestion.english.size() - at);
}

} // namespace

SuggestionsPanel::SuggestionsPanel(const localisation::CLanguage* strings, std::vector<memory::Suggestion> suggestions,
                                   const std::map<std::string, QString>& languageNames, QPlainTextEdit* translation,
                                   QWidget* parent, bool looking)
    : QWidget(parent), m_strings(strings), m_languageNames(languageNames), m_translation(translation),
      m_heading(new QLabel(this)), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("suggestionsPanel"));
    m_list->setObjectName(QLatin1String(kListName));
    // Clicking a row leaves the focus where it was, so typing keeps going to the translation box.
    m_list->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    // A double click takes the clicked row's suggestion; row 0 is the one Ctrl+1 takes.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Take(m_list->row(item)); });
    ShowSuggestions(std::move(suggestions), looking);
}

// Whoever called Wanted() shares this flag, so it outlives the panel, and a worker still holding
// it reads false.
SuggestionsPanel::~SuggestionsPanel()
{
    *m_wanted = false;
}

void SuggestionsPanel::ShowSuggestions(std::vector<memory::Suggestion> suggestions, bool looking)
{
    m_looking = looking;
    m_suggestions = std::move(suggestions);
    // Nine at most, one per digit key; those after the ninth are dropped.
    if (m_suggestions.size() > static_cast<std::size_t>(kMostShown))
        m_suggestions.resize(kMostShown);
    // While looking, the heading says so even when no suggestion has come yet. An empty list reads
    // as no suggestions only once looking is over.
    m_heading->setText(
        looking ? UiString(m_strings, u"IDS_SUGGESTIONS_LOOKING", "Suggestions (the translation memory is asked):")
        : m_suggestions.empty() ? UiString(m_strings, u"IDS_NO_SUGGESTIONS", "No suggestions.")
                                : UiString(m_strings, u"IDS_SUGGESTIONS", "Suggestions (Ctrl+1 to Ctrl+9 takes one):"));
    m_list->setAccessibleName(m_heading->text());
    m_list->clear();
    m_rows.clear();
    for (int i = 0; i < static_cast<int>(m_suggestions.size()); ++i) {
        m_rows << RowText(i);
        auto* item = new QListWidgetItem(m_list);
        auto* label = new QLabel(m_rows.back(), m_list);
        label->setTextFormat(Qt::RichText);
        item->setSizeHint(label->sizeHint());
        item->setData(Qt::UserRole, QString::fromStdString(m_suggestions[static_cast<std::size_t>(i)].text));
        // The label draws the row; a screen reader reads the item.
        item->setData(Qt::AccessibleTextRole, QTextDocumentFragment::fromHtml(m_rows.back()).toPlainText());
        m_list->setItemWidget(item, label);
    }
}

QString SuggestionsPanel::RowText(int index) const
{
    const memory::Suggestion& s = m_suggestions[static_cast<std::size_t>(index)];
    QString from;
    switch (s.kind) {
    case memory::SuggestionKind::OtherLanguage: {
        // A reference language shows its display name, or its code when `languageNames` has none,
        // and no likeness percent. Rows are numbered from 1 to match Ctrl+1.
        const auto name = m_languageNames.find(s.origin);
        from = name != m_languageNames.end() ? name->second : QString::fromStdString(s.origin);
        return QStringLiteral("<b>%1</b> &nbsp; %2: %3")
            .arg(index + 1)
            .arg(from.toHtmlEscaped(), QString::fromStdString(s.text).toHtmlEscaped());
    }
    case memory::SuggestionKind::Machine:
        // its own mark in place of a likeness: no person wrote it
        return QStringLiteral("<b>%1</b> &nbsp; <i>%2</i> &nbsp; %3<br><small>%4 (%5)</small>")
            .arg(index + 1)
            .arg(UiString(m_strings, u"IDS_MACHINE_MARK", "machine").toHtmlEscaped(),
                 QString::fromStdString(s.text).toHtmlEscaped(),
                 UiString(m_strings, u"IDS_FROM_MACHINE", "machine translation, check before saving").toHtmlEscaped(),
                 QString::fromStdString(s.origin).toHtmlEscaped());
    case memory::SuggestionKind::Catalogue:
        from = UiString(m_strings, u"IDS_FROM_CATALOGUE", "this installation");
        break;
    case memory::SuggestionKind::Memory:
        from = UiString(m_strings, u"IDS_FROM_MEMORY", "translation memory");
        break;
    }
    // The multi-argument arg fills %3 to %6 in one pass, so a '%' inside a suggestion is never
    // read as a placeholder. The '%' right after %2 is the literal percent sign.
    return QStringLiteral("<b>%1</b> &nbsp; %2% &nbsp; %3<br><small>%4 &nbsp; (%5 %6)</small>")
        .arg(index + 1)
        .arg(s.percent)
        .arg(QString::fromStdString(s.text).toHtmlEscaped(), MarkedEnglish(s), from.toHtmlEscaped(),
             QString::fromStdString(s.origin).toHtmlEscaped());
}

void SuggestionsPanel::Take(int index)
{
    // Out-of-range indexes are ignored, so Ctrl+7 with three suggestions does nothing.
    if (index < 0 || index >= static_cast<int>(m_suggestions.size()))
        return;
    // The whole box is replaced and the cursor goes to its end. The box also takes the focus, so
    // the translator can go on typing.
    m_translation->setPlainText(QString::fromStdString(m_suggestions[static_cast<std::size_t>(index)].text));
    m_translation->moveCursor(QTextCursor::End);
    m_translation->setFocus(Qt::ShortcutFocusReason);
}

QStringList SuggestionsPanel::Rows() const
{
    return m_rows;
}

SuggestionsPanel* AddSuggestions(CEditDlg& dialog, const localisation::CLanguage* strings,
                                 std::vector<memory::Suggestion> suggestions,
                                 const std::map<std::string, QString>& languageNames, bool looking)
{
    // The box is found by its object name, the number of IDC_TRANSLATION. Without it, neither a
    // panel nor keys are added.
    auto* translation = dialog.findChild<QPlainTextEdit*>(QString::number(CEditDlg::IDC_TRANSLATION));
    if (!translation)
        return nullptr;
    // under whatever the dialog holds already, as wide as the edits, the same
    // margin on both sides, so a mirrored dialog needs no other place
    const int margin = std::min(translation->x(), dialog.width() - translation->x() - translation->width());
    constexpr int kRowsSeen = 4;
    // While looking, room for four rows is kept, since the count is not known yet; with no
    // suggestion, no rows are kept.
    const int rows = looking               ? kRowsSeen
                     : suggestions.empty() ? 0
                                           : std::min<int>(static_cast<int>(suggestions.size()), kRowsSeen);
    // Two font heights go to the heading and two to each row, plus a margin. With a font 15 high,
    // three rows and a margin of 10: 15 × 8 + 10 = 130.
    const int panelHeight = dialog.fontMetrics().height() * (2 + rows * 2) + margin;
    const int top = dialog.height();
    // The old bottom becomes the panel's top, and the dialog is fixed at that height plus the
    // panel and a margin below it.
    dialog.setFixedSize(dialog.width(), top + panelHeight + margin);
    auto* panel = new SuggestionsPanel(strings, std::move(suggestions), languageNames, translation, &dialog, looking);
    panel->setGeometry(margin, top, dialog.width() - 2 * margin, panelHeight);
    AddTakeKeys(dialog, [panel](int index) { panel->Take(index); });
    return panel;
}

void AddTakeKeys(QWidget& owner, const std::function<void(int index)>& take)
{
    for (int i = 0; i < SuggestionsPanel::kMostShown; ++i) {
        // Qt::Key_1 to Qt::Key_9 are consecutive codes, so i from 0 to 8 gives Ctrl+1 to Ctrl+9.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), &owner);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &owner, [take, i] { take(i); });
    }
}

} // namespace lingua::editor::ui
