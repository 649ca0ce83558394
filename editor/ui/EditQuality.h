#pragma once
// The quality checks in the edit dialog: misspelled words of the translation
// underlined as the translator types, with suggestions and "Add to
// dictionary" on the edit's context menu; the glossary's terms marked in the
// English text, their agreed rendering shown as a tooltip.

#include <QSyntaxHighlighter>

#include <string>
#include <vector>

#include "editor/catalogue/CheckServices.h"

namespace lingua::editor::localisation {
class CLanguage;
}
namespace lingua::editor::catalogue {
class QualityContext;
class SpellChecker;
class Glossary;
} // namespace lingua::editor::catalogue
class QMenu;
class QPlainTextEdit;

namespace lingua::editor::ui {

class CEditDlg;

// UTF-16 index in `text` of every byte offset of its UTF-8 form.
std::vector<int> Utf16Positions(const QString& text);

class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SpellingHighlighter(const catalogue::SpellChecker* checker, QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    const catalogue::SpellChecker* m_checker;
};

class TermHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    TermHighlighter(const catalogue::Glossary* glossary, std::string code, QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    const catalogue::Glossary* m_glossary;
    std::string m_code;
};

// The suggestions for the misspelled word at `point` of `translation` and
// "Add to dictionary", put first in `menu`; nothing when the word there is
// not misspelled.
void AddSpellingActions(QMenu& menu, QPlainTextEdit& translation, const QPoint& point,
                        const localisation::CLanguage* strings, catalogue::QualityContext& quality,
                        const catalogue::SpellChecker& checker, QSyntaxHighlighter* highlighter);

// Adds the underline and the context menu to `translation` and the term
// marks to `english`.
void AddQualityMarks(QPlainTextEdit& english, QPlainTextEdit& translation, const localisation::CLanguage* strings,
                     catalogue::QualityContext& quality, const catalogue::CheckServices& services);
// The same for the edit dialog's boxes.
void AddQualityMarks(CEditDlg& dialog, const localisation::CLanguage* strings, catalogue::QualityContext& quality,
                     const catalogue::CheckServices& services);

} // namespace lingua::editor::ui
