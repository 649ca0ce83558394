/*
 * Implements the prompts with Qt's own modal message boxes and directory browser; each call runs
 * its own event loop and returns only once the user has answered.
 */
#include "reviser/ui/PatchPrompts.h"

#include "reviser/PatchTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace lingua::reviser::ui {

void QtPatchPrompts::ShowFormatError(QWidget* owner, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, QString::fromLatin1(kFormatNotCorrect), QMessageBox::Ok, owner);
    box.exec();
}

bool QtPatchPrompts::AskAnotherFolder(QWidget* owner)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle),
                    QString::fromLatin1(kAnotherFolderQuestion), QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

QString QtPatchPrompts::ChooseFolder()
{
    // The browser starts on the desktop, or on the home folder when the desktop location is empty
    // or does not exist on disk.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    return QFileDialog::getExistingDirectory(nullptr, QString::fromLatin1(kChooseFolderTitle), start);
}

} // namespace lingua::reviser::ui
