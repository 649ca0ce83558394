#pragma once
// What the main window adds to an edit dialog for a translator: a list of
// the warnings the typed translation draws (they never block OK), and
// Ctrl+Enter for "OK, then the next untranslated row".

#include <QWidget>

#include "editor/catalogue/TranslationChecks.h"

class CEditDlg;
class CLanguage;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace lingua::ui {

class WarningsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kListName = "warnings";

    // Follows `translation` as the user types.
    WarningsPanel(const CLanguage* strings, QString english, CheckKinds kinds, QPlainTextEdit* translation,
                  QWidget* parent);

    QStringList Shown() const;

private:
    void Update();

    const CLanguage* m_strings;
    QString m_english;
    CheckKinds m_kinds;
    QPlainTextEdit* m_translation;
    QLabel* m_heading;
    QListWidget* m_list;
};

// Adds the warnings panel under the dialog's buttons (the dialog grows) and
// the Ctrl+Enter key, which sets `goOn` and presses OK.
void AddTranslatorKeys(CEditDlg& dialog, const CLanguage* strings, const QString& english, CheckKinds kinds,
                       bool& goOn);

} // namespace lingua::ui
