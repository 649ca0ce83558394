#pragma once
// LinguaDesk's save-file dialog and folder browser, with a seam so that tests
// can give the answer instead of a user.

#include <QString>

#include <optional>

class QWidget;

namespace lingua::editor::ui {

class FileDialogs {
public:
    // Save-file dialog owned by `owner`, proposing `proposedName`, with one
    // filter entry and no question before overwriting. Empty when cancelled.
    static QString SaveFileName(QWidget* owner, const QString& proposedName, const QString& filter);
    // Open-file dialog owned by `owner` with one filter entry; empty when
    // cancelled. The test seam answers it as it answers SaveFileName.
    static QString OpenFileName(QWidget* owner, const QString& filter);
    // Folder browser without owner, starting at the user's home folder.
    // Empty when cancelled.
    static QString ExistingFolder();

    // Test seam: the next dialog returns this (empty = cancelled) without
    // showing. In test mode a dialog without a queued answer is cancelled.
    static void SetNextFileName(const QString& path);
    static void SetNextFolder(const QString& path);
    static void SetTestMode(bool on);
    static bool InTestMode();
    // The proposed name and filter of the last save dialog the seam answered.
    static QString LastProposedName();
    static QString LastFilter();
};

} // namespace lingua::editor::ui
