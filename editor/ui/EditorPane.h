#pragma once
// The editor pane under the main window's list, for a translator who works
// through many strings: the current row's English above its translation, both
// wrapped, the file and element the string comes from, the other languages'
// texts, the warnings and the suggestions. Ctrl+Enter in the translation
// saves it as OK in the edit dialog does (the same symbol refusal) and asks
// for the next row. Text typed into a row and left unsaved is kept as the
// row's draft for the session and shown again when the row is; Escape puts
// the row's own text back.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/TranslationChecks.h"
#include "editor/memory/Suggestions.h"
#include "editor/session/EditBatch.h"
#include "editor/session/EditSession.h"
#include "editor/ui/ResultRows.h"

class QLabel;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;
namespace lingua::editor::catalogue {
struct AppContext;
}

namespace lingua::editor::ui {

class SuggestionsPanel;
class WarningsPanel;

class EditorPane : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kEnglishName = "paneEnglish";
    static constexpr const char* kTranslationName = "paneTranslation";
    static constexpr const char* kPlaceName = "panePlace";
    static constexpr const char* kOtherLanguagesName = "paneOtherLanguages";
    static constexpr const char* kDraftNoteName = "paneDraftNote";
    static constexpr const char* kAlsoReplacesName = "paneAlsoReplaces";
    static constexpr int kDraftDelayMilliseconds = 1000;

    // Drafts are kept in `session` (not owned).
    EditorPane(catalogue::AppContext& context, session::EditSession& session, QWidget* parent);

    // What the pane shows beside a row's texts.
    struct Aids {
        catalogue::CheckKinds kinds = 0;
        catalogue::CheckServices services;
        QString notice; // above the warnings: a language without a dictionary
        std::vector<memory::Suggestion> suggestions;
        std::map<std::string, QString> languageNames; // code -> name, for the suggestions
        bool memoryToCome = false;                    // the memory's suggestions follow
    };

    // Shows a row as the list shows it. The English standing in for a
    // missing translation is selected, so typing replaces it.
    void ShowRow(const ResultRow& row, Aids aids);
    // No row: the pane is empty and takes no input.
    void ShowNothing();
    bool HasRow() const { return m_hasRow; }
    // Puts the cursor into the translation box.
    void FocusTranslation();
    // What Ctrl+Enter would save, as the edit dialog's TypedText.
    QString TypedText() const;
    // The warnings as listed.
    QStringList Warnings() const;
    // The row's suggestions; null without a row.
    SuggestionsPanel* Suggestions() const { return m_suggestions; }
    // The line naming what the typed text replaces elsewhere; empty: nothing.
    QString AlsoReplaces() const;
    // The row's typed text becomes its draft (journaled), or its draft goes
    // when the text is the row's own again. Done on leaving the row, a
    // moment after typing stops, and before the window closes.
    void KeepDraft();

signals:
    // Ctrl+Enter passed the checks: the text to save.
    void accepted(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Accept();
    void TakeSuggestion(int index);
    // Names the differing translations the typed text would replace elsewhere.
    void ShowAlsoReplaces();
    QString LanguageName(const std::string& code) const;

    catalogue::AppContext& m_context;
    session::EditSession& m_session;
    session::EditKey m_key;                        // the row shown
    std::vector<session::ReplacedText> m_replaced; // the other texts of its English
    bool m_hasRow = false;
    bool m_marksAdded = false;
    QString m_english;
    QString m_translation;
    QLabel* m_place;
    QLabel* m_draftNote;
    QLabel* m_alsoReplaces;
    QPlainTextEdit* m_englishBox;
    QPlainTextEdit* m_translationBox;
    QPlainTextEdit* m_otherLanguages;
    QVBoxLayout* m_aids;
    QTimer* m_draftTimer;
    WarningsPanel* m_warnings = nullptr;
    SuggestionsPanel* m_suggestions = nullptr;
};

} // namespace lingua::editor::ui
