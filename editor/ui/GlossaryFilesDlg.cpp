/*
 * Builds a dialog with two path fields, one for the installation's glossary and one for the
 * user's. Each field shows the usual place as placeholder text when it is empty, and it has a
 * Browse button that opens the file dialog through FileDialogs, so the test seam can answer it
 * too. Installation and User return the fields' text, trimmed, once the dialog is accepted.
 */
#include "editor/ui/GlossaryFilesDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/ui/FileDialogs.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

// The first entry offers glossary files; the second lets any file be chosen.
const QString kGlossaryFilter = QStringLiteral("CSV, TBX (*.csv *.tbx);;* (*)");

} // namespace

GlossaryFilesDlg::GlossaryFilesDlg(const localisation::CLanguage* strings, bool rightToLeft,
                                   const QString& installation, const QString& user, const QString& usualInstallation,
                                   const QString& usualUser, QWidget* parent)
    : QDialog(parent), m_installation(new QLineEdit(installation, this)), m_user(new QLineEdit(user, this))
{
    setObjectName(QStringLiteral("glossaryFiles"));
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(WithoutMnemonic(UiString(strings, u"IDS_GLOSSARY_FILES", "&Glossary files")));
    // The %1 receives a folder, such as the usual installation place, to form the text of each
    // placeholder.
    const QString usual = UiString(strings, u"IDS_GLOSSARY_USUAL", "Empty: %1LinguaDesk-glossary.csv or .tbx");
    m_installation->setObjectName(QString::number(IDC_INSTALLATION_GLOSSARY));
    m_installation->setPlaceholderText(usual.arg(usualInstallation));
    m_user->setObjectName(QString::number(IDC_USER_GLOSSARY));
    // With no usual user place, the user field shows no placeholder text at all.
    m_user->setPlaceholderText(usualUser.isEmpty() ? QString() : usual.arg(usualUser));
    // Paths read left to right in a mirrored dialog too.
    m_installation->setLayoutDirection(Qt::LeftToRight);
    m_user->setLayoutDirection(Qt::LeftToRight);

    auto* layout = new QGridLayout(this);
    // Lays out one glossary as two grid rows: the caption spans both columns, and the field and
    // its Browse button share the row below. Captions therefore go on even rows, 0 and 2.
    const auto addRow = [&](int row, const QString& caption, QLineEdit* field, int browseId) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        // Two of them: Alt+letter reaches the field, Tab its button.
        auto* browse =
            new QPushButton(WithoutMnemonic(UiString(strings, u"IDS_BROWSE", "&Browse")) + QStringLiteral("..."), this);
        browse->setObjectName(QString::number(browseId));
        connect(browse, &QPushButton::clicked, this, [this, field] {
            const QString path = FileDialogs::OpenFileName(this, kGlossaryFilter);
            // A cancelled browse returns empty and leaves the field's text unchanged.
            if (!path.isEmpty())
                field->setText(path);
        });
        layout->addWidget(label, row, 0, 1, 2);
        layout->addWidget(field, row + 1, 0);
        layout->addWidget(browse, row + 1, 1);
    };
    addRow(0, UiString(strings, u"IDS_GLOSSARY_INSTALLATION", "For this &installation:"), m_installation,
           IDC_INSTALLATION_BROWSE);
    addRow(2, UiString(strings, u"IDS_GLOSSARY_USER", "For &me, in every installation (its terms win):"), m_user,
           IDC_USER_BROWSE);
    auto* format = new QLabel(UiString(strings, u"IDS_GLOSSARY_FORMAT",
                                       "A CSV file starts with the line en,<language code>,...; a TBX file holds "
                                       "termEntry or conceptEntry elements."),
                              this);
    format->setWordWrap(true);
    // The format note goes on row 4, under both glossaries, and the buttons follow on row 5.
    layout->addWidget(format, 4, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(UiString(strings, u"IDS_OK", "&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(UiString(strings, u"IDS_CANCEL", "Ca&ncel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 5, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // Fixes the width at 640 and keeps the height the layout asks for.
    resize(640, sizeHint().height());
}

QString GlossaryFilesDlg::Installation() const
{
    // Trimming turns a field of spaces into an empty one, which means the usual place.
    return m_installation->text().trimmed();
}

QString GlossaryFilesDlg::User() const
{
    return m_user->text().trimmed();
}

} // namespace lingua::editor::ui
