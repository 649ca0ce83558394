/*
 * Marks quality problems in the edit boxes. Misspelled words in the translation get a red wavy
 * underline and a context menu with suggestions and "Add to dictionary". The glossary's terms in
 * the English text get a dotted underline and a tooltip with their agreed renderings. The spell
 * checker and the glossary report UTF-8 byte offsets, and every use maps them to the QString's
 * UTF-16 indices through Utf16Positions. AddQualityMarks creates the highlighters and the tooltip
 * filter as Qt children of the boxes or their documents. AddSpellingActions is called anew for
 * each right-click, on a freshly built standard menu.
 */
#include "editor/ui/EditQuality.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include "editor/catalogue/Glossary.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/catalogue/SpellChecker.h"
#include "editor/ui/CEditDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

// Suggestions beyond this many are cut off, keeping the checker's first ones.
constexpr int kMaxSuggestions = 8;

// The checker and glossary take UTF-8, and the offsets they return count bytes of this form, not
// QChars.
std::string Utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The misspelled word of `edit` at `position` (a UTF-16 index into its
// block), with its place in the block.
bool MisspelledAt(const catalogue::SpellChecker& checker, const QTextBlock& block, int position,
                  catalogue::SpellingWord& found, int& start, int& end)
{
    // Only the block under the cursor is checked, so positions are block-relative. The first
    // misspelled word containing `position` wins.
    const QString text = block.text();
    const std::vector<int> at = Utf16Positions(text);
    for (catalogue::SpellingWord& word : checker.Misspelled(Utf8(text))) {
        const int wordStart = at[word.offset];
        const int wordEnd = at[word.offset + word.length];
        // Inclusive at both ends, so a cursor just after the word's last letter still finds it. A
        // word ending at the text's end reads the table's closing entry.
        if (position >= wordStart && position <= wordEnd) {
            found = std::move(word);
            start = wordStart;
            end = wordEnd;
            return true;
        }
    }
    return false;
}

// Tooltips of the English edit: the agreed rendering of the term under the mouse.
class TermToolTips : public QObject {
public:
    TermToolTips(QPlainTextEdit* edit, const catalogue::Glossary* glossary, std::string code)
        : QObject(edit), m_edit(edit), m_glossary(glossary), m_code(std::move(code))
    {
        // Tooltip events arrive at the viewport, not the edit itself. Parenting to the edit ties
        // this filter's lifetime to it.
        edit->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every other event passes on untouched.
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        const QTextCursor cursor = m_edit->cursorForPosition(help->pos());
        const QString text = cursor.block().text();
        const std::vector<int> at = Utf16Positions(text);
        const int position = cursor.positionInBlock();
        for (const catalogue::TermMatch& match : m_glossary->TermsIn(Utf8(text), m_code)) {
            // Here the end is exclusive, unlike MisspelledAt: a mouse just past the term shows
            // nothing.
            if (position >= at[match.offset] && position < at[match.offset + match.length]) {
                QStringList renderings;
                for (const std::string& rendering : *match.renderings)
                    renderings << QString::fromStdString(rendering);
                QToolTip::showText(help->globalPos(), renderings.join(QStringLiteral(" / ")), m_edit->viewport());
                return true;
            }
        }
        // No term under the mouse: any earlier tooltip is hidden. Returning true stops the
        // viewport from showing a tooltip of its own.
        QToolTip::hideText();
        event->ignore();
        return true;
    }

private:
    QPlainTextEdit* m_edit;
    const catalogue::Glossary* m_glossary;
    std::string m_code;
};

} // namespace

// For each UTF-8 byte offset, the UTF-16 index of the character it belongs to, plus one closing
// entry equal to the text's length. For example, "aé": 'a' takes 1 byte, giving [0]. 'é' is below
// 0x800, so it takes 2 bytes, giving [1, 1]. The end adds 2, so the result is [0, 1, 1, 2].
std::vector<int> Utf16Positions(const QString& text)
{
    std::vector<int> positions;
    // Three bytes per UTF-16 unit bounds the size, because a surrogate pair is two units for four
    // bytes.
    positions.reserve(static_cast<size_t>(text.size()) * 3 + 1);
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // A valid surrogate pair is one 4-byte UTF-8 character. All four bytes map to the high
        // surrogate's index, and the low one is skipped. An unpaired surrogate falls through as 3
        // bytes.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            positions.insert(positions.end(), 4, i);
            ++i;
            continue;
        }
        positions.insert(positions.end(), static_cast<size_t>(bytes), i);
    }
    positions.push_back(text.size());
    return positions;
}

SpellingHighlighter::SpellingHighlighter(const catalogue::SpellChecker* checker, QTextDocument* document)
    : QSyntaxHighlighter(document), m_checker(checker)
{}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    // Without a checker the block is left unformatted.
    if (!m_checker)
        return;
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    const std::vector<int> at = Utf16Positions(text);
    for (const catalogue::SpellingWord& word : m_checker->Misspelled(Utf8(text)))
        setFormat(at[word.offset], at[word.offset + word.length] - at[word.offset], wrong);
}

TermHighlighter::TermHighlighter(const catalogue::Glossary* glossary, std::string code, QTextDocument* document)
    : QSyntaxHighlighter(document), m_glossary(glossary), m_code(std::move(code))
{}

void TermHighlighter::highlightBlock(const QString& text)
{
    // Without a glossary no terms are marked.
    if (!m_glossary)
        return;
    QTextCharFormat term;
    term.setUnderlineStyle(QTextCharFormat::DotLine);
    const std::vector<int> at = Utf16Positions(text);
    for (const catalogue::TermMatch& match : m_glossary->TermsIn(Utf8(text), m_code))
        setFormat(at[match.offset], at[match.offset + match.length] - at[match.offset], term);
}

void AddQualityMarks(CEditDlg& dialog, const localisation::CLanguage* strings, catalogue::QualityContext& quality,
                     const catalogue::CheckServices& services)
{
    // The dialog's boxes are found by object names equal to their control ids. If either is
    // missing, nothing is added.
    auto* translation = dialog.findChild<QPlainTextEdit*>(QString::number(CEditDlg::IDC_TRANSLATION));
    auto* english = dialog.findChild<QPlainTextEdit*>(QString::number(CEditDlg::IDC_ENGLISH));
    if (translation && english)
        AddQualityMarks(*english, *translation, strings, quality, services);
}

void AddQualityMarks(QPlainTextEdit& english, QPlainTextEdit& translationBox, const localisation::CLanguage* strings,
                     catalogue::QualityContext& quality, const catalogue::CheckServices& services)
{
    // Term marks depend only on the glossary and touch only the English box. Spelling needs its
    // checker as well.
    if (services.glossary) {
        auto* terms = new TermHighlighter(services.glossary, services.languageCode, english.document());
        terms->setObjectName(QStringLiteral("termHighlighter"));
        new TermToolTips(&english, services.glossary, services.languageCode);
    }
    if (!services.spelling)
        return;
    QPlainTextEdit* translation = &translationBox;
    auto* highlighter = new SpellingHighlighter(services.spelling, translation->document());
    highlighter->setObjectName(QStringLiteral("spellingHighlighter"));
    // From here on, the translation's menu is built per request instead of Qt's default, so
    // spelling actions can be prepended.
    translation->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(translation, &QWidget::customContextMenuRequested, translation,
                     [translation, highlighter, strings, &quality, checker = services.spelling](const QPoint& point) {
                         // The menu is owned here and deleted when exec returns, taking its added
                         // actions (parented to it) along.
                         std::unique_ptr<QMenu> menu(translation->createStandardContextMenu(point));
                         AddSpellingActions(*menu, *translation, point, strings, quality, *checker, highlighter);
                         menu->exec(translation->mapToGlobal(point));
                     });
}

void AddSpellingActions(QMenu& menu, QPlainTextEdit& translation, const QPoint& point,
                        const localisation::CLanguage* strings, catalogue::QualityContext& quality,
                        const catalogue::SpellChecker& checker, QSyntaxHighlighter* highlighter)
{
    const QTextCursor cursor = translation.cursorForPosition(point);
    catalogue::SpellingWord word;
    int start = 0;
    int end = 0;
    if (!MisspelledAt(checker, cursor.block(), cursor.positionInBlock(), word, start, end))
        return;
    // Every insert goes before this original first action, so the additions keep their order ahead
    // of the standard items. With an empty menu, a null `first` makes each insert append.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    // Word bounds are block-relative; adding the block's document position gives document
    // positions for the replacement cursor.
    const int blockStart = cursor.block().position();
    std::vector<std::string> suggestions = checker.Suggestions(word.word);
    if (suggestions.size() > kMaxSuggestions)
        suggestions.resize(kMaxSuggestions);
    QTextDocument* document = translation.document();
    for (const std::string& suggestion : suggestions) {
        auto* action = new QAction(QString::fromStdString(suggestion), &menu);
        action->setObjectName(QStringLiteral("suggestion"));
        const QString text = action->text();
        // The replacement selects exactly the misspelled word's UTF-16 span and types the
        // suggestion over it.
        QObject::connect(action, &QAction::triggered, &translation, [document, blockStart, start, end, text] {
            QTextCursor replace(document);
            replace.setPosition(blockStart + start);
            replace.setPosition(blockStart + end, QTextCursor::KeepAnchor);
            replace.insertText(text);
        });
        menu.insertAction(first, action);
    }
    if (suggestions.empty()) {
        auto* none = new QAction(UiString(strings, u"IDS_NO_SPELLING_SUGGESTIONS", "(no suggestions)"), &menu);
        none->setEnabled(false);
        menu.insertAction(first, none);
    }
    auto* add = new QAction(UiString(strings, u"IDS_ADD_TO_DICTIONARY", "&Add to dictionary"), &menu);
    add->setObjectName(QStringLiteral("addToDictionary"));
    QObject::connect(add, &QAction::triggered, &translation,
                     [&quality, highlighter, strings, box = &translation, added = word.word] {
                         std::string reason;
                         if (quality.AddUserWord(added, reason)) {
                             // Re-running the highlighter drops the underline from the word just
                             // added.
                             if (highlighter)
                                 highlighter->rehighlight();
                             return;
                         }
                         // The list is left as it is: say so rather than lose the word quietly.
                         MessageRequest request;
                         request.caption = ApplicationTitle();
                         request.text =
                             UiString(strings, u"IDS_USER_WORDS_NOT_WRITTEN", "Your words could not be written:") +
                             QLatin1Char('\n') + QString::fromStdString(reason);
                         // The message box follows the translation box's reading direction.
                         request.rightToLeft = box->layoutDirection() == Qt::RightToLeft;
                         MessageBoxes::Show(box, request);
                     });
    menu.insertAction(first, add);
    // A separator only when there were standard items to separate from.
    if (first)
        menu.insertSeparator(first);
}

} // namespace lingua::editor::ui
