/*
 * Gives one entry point to the save, open and folder dialogs, with a static seam that tests can
 * use to answer them. Each call first takes a queued answer. If none is queued, test mode gives an
 * empty string, meaning cancelled, and only outside test mode does a real Qt dialog open. Save and
 * open draw on the same queued file name, and the folder browser has its own queue.
 */
#include "editor/ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace lingua::editor::ui {

namespace {

// Lives for the whole program through TheSeam, so what one call queues or records is seen by the
// next call anywhere.
struct Seam {
    std::optional<QString> nextFileName;
    std::optional<QString> nextFolder;
    bool testMode = false;
    QString lastProposedName;
    QString lastFilter;
};

Seam& TheSeam()
{
    static Seam seam;
    return seam;
}

// The queued answer, or cancelled in test mode; nothing when a real dialog is due.
std::optional<QString> TakeSeamAnswer(std::optional<QString>& queued)
{
    if (queued) {
        QString answer = *queued;
        // Clearing the queue means each queued answer serves exactly one dialog.
        queued.reset();
        return answer;
    }
    if (TheSeam().testMode)
        return QString();
    return std::nullopt;
}

} // namespace

QString FileDialogs::SaveFileName(QWidget* owner, const QString& proposedName, const QString& filter)
{
    Seam& seam = TheSeam();
    if (std::optional<QString> answer = TakeSeamAnswer(seam.nextFileName)) {
        // The proposed name and filter are recorded only when the seam answers, so a test can
        // check what would have been offered.
        seam.lastProposedName = proposedName;
        seam.lastFilter = filter;
        return *answer;
    }
    // The dialog starts in the current folder and proposes the given name, without asking before
    // it overwrites.
    return QFileDialog::getSaveFileName(owner, QString(), proposedName, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString FileDialogs::OpenFileName(QWidget* owner, const QString& filter)
{
    Seam& seam = TheSeam();
    if (std::optional<QString> answer = TakeSeamAnswer(seam.nextFileName)) {
        seam.lastFilter = filter;
        return *answer;
    }
    return QFileDialog::getOpenFileName(owner, QString(), QDir::homePath(), filter);
}

QString FileDialogs::ExistingFolder()
{
    if (std::optional<QString> answer = TakeSeamAnswer(TheSeam().nextFolder))
        return *answer;
    return QFileDialog::getExistingDirectory(nullptr, QString(), QDir::homePath());
}

void FileDialogs::SetNextFileName(const QString& path)
{
    TheSeam().nextFileName = path;
}

void FileDialogs::SetNextFolder(const QString& path)
{
    TheSeam().nextFolder = path;
}

void FileDialogs::SetTestMode(bool on)
{
    TheSeam().testMode = on;
    // Turning test mode off drops any unused queued answers, so they cannot answer a real dialog
    // later.
    if (!on) {
        TheSeam().nextFileName.reset();
        TheSeam().nextFolder.reset();
    }
}

bool FileDialogs::InTestMode()
{
    return TheSeam().testMode;
}

QString FileDialogs::LastProposedName()
{
    return TheSeam().lastProposedName;
}

QString FileDialogs::LastFilter()
{
    return TheSeam().lastFilter;
}

} // namespace lingua::editor::ui
