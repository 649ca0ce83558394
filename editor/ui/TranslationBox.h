#pragma once
// What the edit dialog and the editor pane do alike with a translation box:
// how it shows blanks, which text it saves, Ctrl+B, and the refusal of a
// translation whose format symbols differ from the English.

#include <QString>

class QPlainTextEdit;
class QWidget;
namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

// A box that shows spaces, no-break spaces and tabs apart, and that Tab
// leaves; it wraps long lines when `wrap`.
QPlainTextEdit* MakeTextBox(QWidget* parent, bool readOnly, bool wrap);

// The box's text with what the translator did not touch as `original` had
// it: what is saved, and what the warnings judge.
QString TypedText(const QString& original, const QPlainTextEdit& box);

// The English replaces the box's text (undoable).
void CopyEnglishInto(QPlainTextEdit& box, const QString& english);

// An accepted text without its trailing CR and LF characters.
QString WithoutTrailingBreaks(QString text);

// What the refusal below says of `typed`; empty when its symbols agree.
QString DifferingSymbolMessage(const localisation::CLanguage* strings, const QString& english, const QString& typed);

// True, after telling the user which symbol differs, when `typed` does not
// hold the English text's format symbols as often as it does.
bool RefuseDifferingSymbols(QWidget* parent, const localisation::CLanguage* strings, bool catalogueRightToLeft,
                            const QString& english, const QString& typed);

} // namespace lingua::editor::ui
