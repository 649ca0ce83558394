#pragma once
// The edit dialog's list of the warnings the typed translation draws; they
// never block OK.

#include <QWidget>

#include <functional>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::localisation {
class CLanguage;
}
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace lingua::editor::ui {

class WarningsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kListName = "warnings";

    // Follows `translation` as the user types, judging the text `saved`
    // gives: the one OK would save.
    // `services`, when given, serve the kinds beyond the pair; `notice` is
    // shown above the warnings (a language without a dictionary).
    WarningsPanel(const localisation::CLanguage* strings, QString english, catalogue::CheckKinds kinds,
                  QPlainTextEdit* translation, std::function<QString()> saved, QWidget* parent,
                  const catalogue::CheckServices* services = nullptr, const QString& notice = QString());

    QStringList Shown() const;

private:
    void Update();

    const localisation::CLanguage* m_strings;
    QString m_english;
    catalogue::CheckKinds m_kinds;
    catalogue::CheckServices m_services;
    bool m_hasServices = false;
    QPlainTextEdit* m_translation;
    std::function<QString()> m_saved;
    QLabel* m_heading;
    QListWidget* m_list;
};

} // namespace lingua::editor::ui
