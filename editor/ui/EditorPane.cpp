/*
 * Implements the editor pane. ShowRow loads a row's English, its translation or the session's
 * draft, its place and other-language texts. It also replaces the warnings and suggestions panels;
 * ShowNothing empties and disables everything. m_translation holds the row's own text: KeepDraft
 * compares the typed text with it to either keep a draft in the EditSession or drop it. KeepDraft
 * runs on every row change, one second after typing stops, and when callers ask. Key presses in
 * the translation box are filtered for Ctrl+Enter (Accept, emitting `accepted`), Ctrl+B and
 * Escape.
 */
#include "editor/ui/EditorPane.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/EntryPlace.h"
#include "editor/session/EditSession.h"
#include "editor/ui/AlsoReplaces.h"
#include "editor/ui/EditQuality.h"
#include "editor/ui/SuggestionsPanel.h"
#include "editor/ui/TranslationBox.h"
#include "editor/ui/UiString.h"
#include "editor/ui/WarningsPanel.h"

namespace lingua::editor::ui {

namespace {

QString FromUtf8(std::string_view text)
{
    // A string_view need not end in a null, so its size is passed explicitly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The buddy lets a label's mnemonic, such as the R of "T&ranslation", move focus to its box.
    label->setBuddy(buddy);
    return label;
}

} // namespace

EditorPane::EditorPane(catalogue::AppContext& context, session::EditSession& session, QWidget* parent)
    : QWidget(parent), m_context(context), m_session(session), m_place(new QLabel(this)), m_draftNote(new QLabel(this)),
      m_alsoReplaces(new QLabel(this)), m_englishBox(MakeTextBox(this, true, true)),
      m_translationBox(MakeTextBox(this, false, true)), m_otherLanguages(MakeTextBox(this, true, true)),
      m_aids(new QVBoxLayout), m_draftTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("editorPane"));
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    m_place->setObjectName(QLatin1String(kPlaceName));
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_englishBox->setObjectName(QLatin1String(kEnglishName));
    m_translationBox->setObjectName(QLatin1String(kTranslationName));
    m_otherLanguages->setObjectName(QLatin1String(kOtherLanguagesName));
    // read, not typed over: its blanks need no marks
    QTextOption plain = m_otherLanguages->document()->defaultTextOption();
    plain.setFlags(plain.flags() & ~QTextOption::ShowTabsAndSpaces);
    m_otherLanguages->document()->setDefaultTextOption(plain);
    // The pane sees the translation box's key presses before the box does.
    m_translationBox->installEventFilter(this);
    m_draftNote->setObjectName(QLatin1String(kDraftNoteName));
    m_draftNote->setText(
        UiString(strings, u"IDS_PANE_DRAFT", "Typed earlier and not saved yet; Escape brings back the row's text."));
    m_draftNote->setWordWrap(true);
    m_draftNote->hide();
    m_alsoReplaces->setObjectName(QLatin1String(kAlsoReplacesName));
    m_alsoReplaces->setWordWrap(true);
    m_alsoReplaces->hide();
    // Each change refreshes the also-replaces line and restarts the single-shot timer. KeepDraft
    // thus runs one second after the last change. Loading a row with setPlainText starts it too;
    // KeepDraft then drops the draft or re-keeps the loaded one.
    connect(m_translationBox, &QPlainTextEdit::textChanged, this, [this] {
        ShowAlsoReplaces();
        m_draftTimer->start();
    });
    // typed text reaches the journal soon after typing stops, so a kill
    // loses at most the last moment of it
    m_draftTimer->setSingleShot(true);
    m_draftTimer->setInterval(kDraftDelayMilliseconds);
    connect(m_draftTimer, &QTimer::timeout, this, [this] { KeepDraft(); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_place);
    texts->addWidget(Caption(UiString(strings, u"IDS_PANE_ENGLISH", "English:"), m_englishBox, this));
    texts->addWidget(m_englishBox, 1);
    texts->addWidget(Caption(UiString(strings, u"IDS_PANE_TRANSLATION", "T&ranslation:"), m_translationBox, this));
    texts->addWidget(m_translationBox, 1);
    texts->addWidget(m_draftNote);
    texts->addWidget(m_alsoReplaces);
    auto* keys = new QLabel(UiString(strings, u"IDS_PANE_KEYS",
                                     "Ctrl+Enter saves and goes on, Ctrl+B copies the English, F8 finds the next "
                                     "untranslated row."),
                            this);
    keys->setWordWrap(true);
    texts->addWidget(keys);

    m_aids->addWidget(
        Caption(UiString(strings, u"IDS_PANE_OTHER_LANGUAGES", "Other languages:"), m_otherLanguages, this));
    m_aids->addWidget(m_otherLanguages, 1);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    // The texts take three fifths of the width, the aids two fifths.
    columns->addLayout(texts, 3);
    columns->addLayout(m_aids, 2);

    // Suggestion keys pass their index on; TakeSuggestion ignores them while no row is shown.
    AddTakeKeys(*this, [this](int index) { TakeSuggestion(index); });
    // The pane starts disabled. KeepDraft returns at once there, since m_hasRow is still false.
    ShowNothing();
}

QString EditorPane::LanguageName(const std::string& code) const
{
    // A linear search comparing UTF-8 codes. An unknown code is shown as the code itself.
    for (const catalogue::LanguageInfo& language : m_context.languages) {
        if (Utf16ToUtf8(language.code) == code)
            return QString::fromStdU16String(language.name);
    }
    return QString::fromStdString(code);
}

void EditorPane::KeepDraft()
{
    // Stopped first, so a pending timeout cannot store the same text again.
    m_draftTimer->stop();
    if (!m_hasRow)
        return;
    const QString typed = TypedText();
    // Typing back to the row's own text removes the draft instead of keeping an identical one.
    if (typed == m_translation)
        m_session.DropDraft(m_key);
    else
        m_session.KeepDraft(m_key, Utf16ToUtf8(typed.toStdU16String()));
}

void EditorPane::ShowRow(const ResultRow& row, Aids aids)
{
    // Must come before m_key changes: the previous row's typed text is filed under its own key,
    // not the new row's.
    KeepDraft();
    const QString english = QString::fromStdU16String(row.english);
    const QString translation = QString::fromStdU16String(row.shown);
    m_hasRow = true;
    setEnabled(true);
    m_english = english;
    m_translation = translation;
    // A row is keyed by the catalogue's language and its English in UTF-8.
    m_key = {m_context.catalogue.LanguageCode(), Utf16ToUtf8(row.english)};
    // A fallback row shows the English in place of a translation, so no current translation is
    // passed for it.
    m_replaced = m_session.AlsoReplaces(m_key.second, {}, row.fallback ? std::string() : Utf16ToUtf8(row.shown));
    m_englishBox->setPlainText(english);
    const std::optional<std::string> draft = m_session.Draft(m_key);
    m_draftNote->setVisible(draft.has_value());
    // A draft wins over the row's text, and the Escape note is shown with it.
    if (draft) {
        m_translationBox->setPlainText(FromUtf8(*draft));
        m_translationBox->moveCursor(QTextCursor::End);
    } else {
        m_translationBox->setPlainText(translation);
        if (row.fallback)
            m_translationBox->selectAll();
        else
            m_translationBox->moveCursor(QTextCursor::End);
    }

    QString place;
    QStringList others;
    // Rows without an entry get an empty place and no other languages.
    if (row.entry) {
        const catalogue::EntryPlace where =
            catalogue::PlaceOf(m_context.catalogue, *row.entry, aids.services.languageCode);
        // every file the row stands for, its first string's element
        QStringList files;
        for (std::size_t file : RowFiles(row))
            files << QString::fromStdString(m_context.catalogue.FileName(file));
        // For example, "%1 in %2" with string id ID_OK and files a.rc and b.rc reads "ID_OK in
        // a.rc, b.rc".
        place = UiString(m_context.uiStringTable.get(), u"IDS_PANE_PLACE", "%1 in %2")
                    .replace(QLatin1String("%1"), FromUtf8(where.stringId))
                    .replace(QLatin1String("%2"), files.join(QStringLiteral(", ")));
        for (const LanguageText& text : where.otherLanguages)
            others << LanguageName(std::string(text.code)) + QStringLiteral(": ") + FromUtf8(text.text);
    }
    m_place->setText(place);
    m_otherLanguages->setPlainText(others.join(QLatin1Char('\n')));

    // The highlighters attach to the boxes' documents, which outlive rows, so they are added once.
    // Later rows keep the services of the first row shown.
    if (!m_marksAdded) {
        m_marksAdded = true;
        AddQualityMarks(*m_englishBox, *m_translationBox, m_context.uiStringTable.get(), m_context.quality,
                        aids.services);
    }
    // The panels hold the row's English and suggestions: a new row, new panels.
    delete m_warnings;
    // Deleting null on the first row does nothing. The new panels go above the other-languages
    // caption, at positions 0 and 1.
    delete m_suggestions;
    m_warnings = new WarningsPanel(
        m_context.uiStringTable.get(), english, aids.kinds, m_translationBox, [this] { return TypedText(); }, this,
        &aids.services, aids.notice);
    m_suggestions = new SuggestionsPanel(m_context.uiStringTable.get(), std::move(aids.suggestions), aids.languageNames,
                                         m_translationBox, this, aids.memoryToCome);
    m_aids->insertWidget(0, m_warnings, 1);
    m_aids->insertWidget(1, m_suggestions, 1);
}

void EditorPane::ShowNothing()
{
    // Runs while m_hasRow is still true, so the leaving row's typed text is kept.
    KeepDraft();
    m_hasRow = false;
    m_replaced.clear();
    m_draftNote->hide();
    m_english.clear();
    m_translation.clear();
    m_englishBox->clear();
    m_translationBox->clear();
    m_place->clear();
    m_otherLanguages->clear();
    delete m_warnings;
    // Nulled so Warnings, Suggestions and TakeSuggestion see no panel.
    m_warnings = nullptr;
    delete m_suggestions;
    m_suggestions = nullptr;
    // Disabled: no typing and no key handling until the next ShowRow.
    setEnabled(false);
}

void EditorPane::FocusTranslation()
{
    m_translationBox->setFocus(Qt::OtherFocusReason);
}

QString EditorPane::TypedText() const
{
    return ui::TypedText(m_translation, *m_translationBox);
}

QStringList EditorPane::Warnings() const
{
    return m_warnings ? m_warnings->Shown() : QStringList();
}

void EditorPane::ShowAlsoReplaces()
{
    // Without a row the text is empty, which hides the line below.
    const QString text =
        m_hasRow ? AlsoReplacesText(m_context.uiStringTable.get(), m_context.catalogue, m_replaced, TypedText())
                 : QString();
    m_alsoReplaces->setText(text);
    m_alsoReplaces->setVisible(!text.isEmpty());
}

QString EditorPane::AlsoReplaces() const
{
    // The label is the only record; while hidden its text is not reported.
    return m_alsoReplaces->isHidden() ? QString() : m_alsoReplaces->text();
}

void EditorPane::TakeSuggestion(int index)
{
    if (m_suggestions)
        m_suggestions->Take(index);
}

void EditorPane::Accept()
{
    // As OK in the edit dialog: an empty box saves nothing, a differing
    // format symbol is refused with the same message.
    if (!m_hasRow || m_translationBox->document()->isEmpty())
        return;
    const QString typed = TypedText();
    const bool catalogueRightToLeft = m_context.currentLanguage && m_context.currentLanguage->rightToLeft;
    // A refusal shows its message and leaves the text unsaved, the draft untouched.
    if (RefuseDifferingSymbols(this, m_context.uiStringTable.get(), catalogueRightToLeft, m_english, typed))
        return;
    // saved: the row's text from now on, no draft when the pane moves on
    m_translation = typed;
    m_draftNote->hide();
    emit accepted(WithoutTrailingBreaks(typed));
}

bool EditorPane::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the translation box are handled; all else goes to the base filter.
    if (watched == m_translationBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        // Both the main Return key and the keypad's Enter count.
        if (control && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Accept();
            return true;
        }
        if (control && key->key() == Qt::Key_B) {
            CopyEnglishInto(*m_translationBox, m_english);
            return true;
        }
        if (key->key() == Qt::Key_Escape && m_hasRow) {
            // as Cancel in the dialog: the row's text again (undoable), all
            // of it selected so that typing replaces it; no draft is kept
            QTextCursor cursor = m_translationBox->textCursor();
            cursor.select(QTextCursor::Document);
            // Replacing through one cursor edit makes the restore a single undo step.
            cursor.insertText(m_translation);
            cursor.setPosition(0);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            m_translationBox->setTextCursor(cursor);
            // Escape without a row falls through unhandled to the base filter.
            m_session.DropDraft(m_key);
            m_draftNote->hide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lingua::editor::ui
