#pragma once
// The main window's revision output: Save through a temporary reviser,
// Export to file and to text, Report by mail, Revision Note and the
// close-time question. The main window creates one as its child.

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/RevisionRecord.h"
#include "editor/journal/TakeBack.h"
#include "platform/FileResult.h"
#include "platform/Process.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
class QWidget;

namespace lingua::editor::session {
class EditSession;
}

namespace lingua::editor::ui {

// Written when a package or text export file could not be written.
constexpr const char16_t* kWriteFailedKey = u"IDS_ERR_WRITE_FAILED";
constexpr const char* kWriteFailedFallback =
    "The file could not be written. Your edits are kept: please try again or choose another place.";

// Save's message when LinguaDesk's folder does not let this user create the
// temporary reviser (an installation owned by root).
constexpr const char16_t* kFolderNotWritableKey = u"IDS_ERR_FOLDER_NOT_WRITABLE";
constexpr const char* kFolderNotWritableFallback =
    "Save cannot place its patch program in this folder: the folder is not writable by this user. Your edits "
    "are kept. Tools › Export › Export to file writes the patch program to a file you choose; run it with the "
    "needed rights (for example sudo ./LPatch).";

// Shown when a language's code cannot be carried to the language files;
// the languages follow on a line of their own.
constexpr const char16_t* kLanguageCodeKey = u"IDS_ERR_LANGUAGE_CODE";
constexpr const char* kLanguageCodeFallback =
    "The edits in these languages were not handed on: their language code cannot name an element of the "
    "language files. Correct the code in LinguaDesk.ini; the edits are kept.";

// Save's message when its patch program did not demonstrably revise the
// installation; the reason follows on the same line.
constexpr const char16_t* kNotSavedKey = u"IDS_NOT_SAVED";
constexpr const char* kNotSavedFallback = "Not saved:";
// Said below the reason: nothing was marked as delivered.
constexpr const char16_t* kNotSavedTailKey = u"IDS_NOT_SAVED_TAIL";
constexpr const char* kNotSavedTailFallback =
    "The edits stay pending and are kept in the journal: save again once the cause is gone.";

class RevisionCommands : public QObject {
    Q_OBJECT
public:
    // Temporary reviser, proposed export name, export dialog filter.
    static const QString kTemporaryReviserName;
    static const QString kExportProposedName;
    static const QString kExportFilter;
    static constexpr int kPollMilliseconds = 1000;

    // programFolder: LinguaDesk's folder with its trailing '/'.
    RevisionCommands(QWidget* window, catalogue::AppContext& context, std::string programFolder);
    // Take-backs revert this run's edits through `session` (not owned);
    // without one, straight on the catalogue.
    void SetSession(session::EditSession* session) { m_session = session; }
    ~RevisionCommands() override;

    void Save();
    void ExportToFile();
    void ExportToText();
    void Report();
    void RevisionNote();
    // Takes back `chosen` edits of a delivery that went out in `way`: the
    // old texts go out the same way (Save: a temporary reviser; Export to
    // file: a new package; Export to txt and Report: text files into a folder
    // the user picks). Edits that cannot be taken back are named. Returns the
    // plan, whose record is empty when nothing went out.
    journal::TakeBackPlan TakeBack(catalogue::OutputWay way, const std::vector<journal::SentEdit>& chosen);
    // The close-time question: true when the window may close. Never while
    // a temporary reviser runs, so its file is always cleaned up. Drafts of
    // the editor pane are asked about first: accepted as edits, let go, or
    // the window stays.
    bool MayClose();

    bool IsReviserRunning() const { return m_pollTimer != 0; }
    // Kept as bytes: the program folder's name need not be valid UTF-8.
    std::string TemporaryReviserPath() const;

    // The UI message box: the text of `key` (or `fallback` when the table has
    // none) and `detail` on a line of its own, OK only, no icon, the
    // program's name as caption, right-to-left reading by the UI language.
    void ShowUiMessage(const char16_t* key, const char* fallback = nullptr, const QString& detail = {});
    // The write-failed message followed by "<file> (<reason>)"; the same
    // line goes to the debug output.
    void ShowWriteFailed(const std::string& path, const platform::FileResult& failure);
    // The language-code message naming `codes` (with their names from the
    // language list); the same goes to the debug output.
    void ShowUncarriedLanguages(const std::vector<std::string>& codes);

signals:
    // The temporary reviser has ended and the window is usable again.
    void reviserFinished();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool HasRevisions() const;
    // Builds the document and writes the package; `everyLanguageCarried`
    // tells whether the document holds every edit of the record.
    bool WritePackage(const std::string& path, const catalogue::RevisionRecord& record, bool& everyLanguageCarried);
    // Writes `record` as the temporary reviser and starts it (the window is
    // disabled already); false, with the window enabled, when it did not start.
    bool StartReviser(const catalogue::RevisionRecord& record, bool& everyLanguageCarried);
    void EnableWindow();
    // Every edit of the record, but those of `leftOut` languages, into the
    // translation memory.
    void RememberWhatWentOut(const std::vector<std::string>& leftOut);
    // The temporary reviser has ended: what it carried counts as delivered
    // only when it ran to its end and said every folder was revised.
    void FinishDelivery(platform::ProcessState state, int exitCode);
    void ShowNotSaved(const QString& reason);
    // An output's delivery through the session's states (without a session,
    // straight to the catalogue's listener once it arrived).
    void BeginDelivery(const catalogue::RevisionRecord& record);
    void EndDelivery(catalogue::OutputWay way, const catalogue::RevisionRecord& record, bool arrived,
                     bool takeBack = false);
    // The question about the pane's drafts; false: the window stays.
    bool SettleDrafts();
    // Reverts the pending edits of this run whose text `items` took back.
    void RevertTakenBack(const std::vector<journal::TakeBackItem>& items);

    // What the running temporary reviser carries, marked delivered only
    // once it has ended well.
    struct Delivery {
        catalogue::RevisionRecord record;
        bool takeBack = false;
        std::vector<journal::TakeBackItem> items; // a take-back's
        bool everyLanguageCarried = true;
        std::vector<std::string> uncarried;
    };
    std::optional<Delivery> m_delivery;

    QWidget* m_window;
    catalogue::AppContext& m_context;
    session::EditSession* m_session = nullptr;
    std::string m_programFolder;
    platform::CChildProcess m_reviser;
    int m_pollTimer = 0;
};

} // namespace lingua::editor::ui
