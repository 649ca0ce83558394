#pragma once
// The modal dialog in which the user rewrites one translation. OK passes only
// when the translation holds the English sentence's format symbols as often
// as the English sentence does.

#include <QDialog>
#include <QString>

#include <functional>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/TranslationChecks.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace lingua::editor::localisation {
class CLanguage;
}
namespace lingua::editor::catalogue {
struct AppContext;
}

namespace lingua::editor::ui {

class CEditDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_ENGLISH = 1000;
    static constexpr int IDC_TRANSLATION = 1002;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr const char* kArrowLabelName = "arrowLabel"; // the "=>" static

    // `rightToLeft` is the UI right-to-left flag: the dialog is mirrored.
    // Without a string table the buttons have empty captions and the symbol
    // message is the English default.
    explicit CEditDlg(bool rightToLeft, QWidget* parent = nullptr);
    // The same, with the context's UI string table and the right-to-left
    // flag of its current (catalogue) language for the symbol message.
    CEditDlg(const catalogue::AppContext& context, bool rightToLeft, QWidget* parent = nullptr);

    // Set before the dialog runs.
    void SetEnglishText(const QString& text) { m_english = text; }
    void SetTranslation(const QString& text) { m_translation = text; }
    const QString& Translation() const { return m_translation; }
    // The box's text is selected when the dialog opens, so typing replaces it.
    void SelectTranslationOnOpen(bool select) { m_selectTranslation = select; }
    // Ctrl+B: the English text replaces the box's text (undoable).
    void CopyEnglish();

    // After OK: the translation without its trailing CR and LF characters.
    QString ResultText() const;

    // The text of edit 1002, with what the translator did not touch as it
    // was: what OK saves, and what the warnings judge.
    QString TypedText() const;

    // The translator's additions, called once the texts are set: the
    // warnings of `kinds` under the buttons (the dialog grows) and
    // Ctrl+Enter, which presses OK and asks for the next untranslated row.
    void AddWarningsAndGoOnKey(catalogue::CheckKinds kinds, const catalogue::CheckServices* services = nullptr,
                               const QString& notice = QString());
    // After OK: it was pressed by Ctrl+Enter.
    bool GoOn() const { return m_goOn; }
    // A line under the rest naming what the typed text would replace
    // elsewhere, kept up to the typing; `describe` gives it (empty: none).
    void AddAlsoReplaces(std::function<QString(const QString& typed)> describe);
    static constexpr const char* kAlsoReplacesName = "alsoReplaces";
    QString AlsoReplaces() const;

    // Handlers of button 1 and of changes in edit 1002.
    void OnOK();
    void OnTranslationChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void Place(QWidget* control, int x, int y, int width, int height);

    const localisation::CLanguage* m_strings = nullptr;
    bool m_catalogueRightToLeft = false;
    bool m_rightToLeft = false;
    bool m_initialised = false;
    bool m_goOn = false;
    bool m_selectTranslation = false;
    QString m_english;
    QString m_translation;
    QString m_languageName; // of the catalogue language, beside "Translation"
    QLabel* m_englishLabel = nullptr;
    QLabel* m_translationLabel = nullptr;
    QPlainTextEdit* m_englishEdit = nullptr;
    QPlainTextEdit* m_translationEdit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_alsoReplaces = nullptr;
    std::function<QString(const QString& typed)> m_describeReplaced;
};

} // namespace lingua::editor::ui
