#pragma once
// Tools › Glossary files: the glossary for this installation and the one for
// every installation of the user; an empty field keeps the usual place.

#include <QDialog>

namespace lingua::editor::localisation {
class CLanguage;
}
class QLineEdit;

namespace lingua::editor::ui {

class GlossaryFilesDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_INSTALLATION_GLOSSARY = 1221;
    static constexpr int IDC_INSTALLATION_BROWSE = 1222;
    static constexpr int IDC_USER_GLOSSARY = 1223;
    static constexpr int IDC_USER_BROWSE = 1224;

    // The fields start with the choices made; `usualInstallation` and
    // `usualUser` name the usual places, shown in the empty fields.
    GlossaryFilesDlg(const localisation::CLanguage* strings, bool rightToLeft, const QString& installation,
                     const QString& user, const QString& usualInstallation, const QString& usualUser,
                     QWidget* parent = nullptr);

    QString Installation() const;
    QString User() const;

private:
    QLineEdit* m_installation;
    QLineEdit* m_user;
};

} // namespace lingua::editor::ui
