#pragma once
// LinguaDesk's in-memory model of all language files: the string records of
// every file, the entries of the current language and the record of every
// edit of the run. Keyed by English text: a translation belongs to an
// English sentence.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/EditListener.h"
#include "editor/catalogue/PendingEdit.h"
#include "editor/catalogue/RevisionRecord.h"
#include "editor/catalogue/TextEntry.h"

namespace lingua::editor::catalogue {

class CTextCatalogue {
public:
    using RevisionRecord = catalogue::RevisionRecord;
    // Called with a percentage 0..100 after each file.
    using ProgressSink = std::function<void(int)>;

    // Code used when no language is given: no element has that name.
    static constexpr const char* kNoSupportCode = "NOSUPPORT";

    CTextCatalogue();
    ~CTextCatalogue();
    CTextCatalogue(const CTextCatalogue&) = delete;
    CTextCatalogue& operator=(const CTextCatalogue&) = delete;

    // Files are kept, in the order added, until the catalogue ends. `name`
    // is where the file lies below the installation folder ("lang/app.xml").
    void AddFile(std::unique_ptr<LanguageFileRecords> file, std::string name = {});

    // Rebuilds the entries for `code` from the records of every file; no
    // file is read again.
    void LoadLanguage(const std::string& code, const ProgressSink& sink = {});

    // LoadLanguage in steps, so that entries are built while later files
    // are still read: StartLanguage empties the entries and sets the
    // language, then each AddFileWithEntries adds a file and appends its
    // entries. The same files in the same order give what AddFile for each
    // followed by LoadLanguage(code) gives.
    void StartLanguage(const std::string& code);
    void AddFileWithEntries(std::unique_ptr<LanguageFileRecords> file, std::string name = {});

    // Entries whose row text, or failing that English text, contains text.
    std::vector<TextEntry*> Search(const std::string& text) const;

    // The translation the entry stands for in the list, its filters, the
    // checks and the counts: the pending edit of its English text in the
    // catalogue language, whatever its string holds (a string without the
    // language's element gets the text only once the reviser writes it),
    // else the string's own text.
    std::string_view RowText(const TextEntry& entry) const;

    // Applies newText to every candidate with this English text and records
    // the edit once, when any candidate has it.
    void ApplyTranslation(const std::string& english, const std::string& newText,
                          const std::vector<TextEntry*>& candidates);

    void RecordModification(const std::string& english, const std::string& newText);

    // ApplyTranslation in language `code` (empty: no language), the entries
    // showing the new text only when `code` is the catalogue language. True
    // when the edit was recorded.
    bool ApplyEdit(const std::string& code, const std::string& english, const std::string& newText,
                   const std::vector<TextEntry*>& candidates)
    {
        return ApplyIn(code.empty() ? std::string(kNoSupportCode) : code, english, newText, candidates);
    }

    // An edit of language `code` applied as if typed now over every entry:
    // what ApplyTranslation does with the whole catalogue as candidates,
    // whichever language is shown. False when no string has the English text.
    bool RestoreModification(const std::string& code, const std::string& english, const std::string& newText);
    // The same over `sameEnglish`, every entry whose English text is
    // `english` (found once for many edits).
    bool RestoreModification(const std::string& code, const std::string& english, const std::string& newText,
                             const std::vector<TextEntry*>& sameEnglish);

    // The distinct texts the strings with this English text held in `code`
    // before this run's edits; `someLacked` tells whether a string had no
    // element for `code`. An English edit's old text is the key itself.
    std::vector<std::string> OriginalTexts(const std::string& code, const std::string& english, bool& someLacked) const;

    // Told of every recorded and reverted edit; null: nobody. Not owned.
    void SetEditListener(IEditListener* listener) { m_listener = listener; }
    IEditListener* EditListener() const { return m_listener; }
    // The commands that hand edits on say so here, for the listener.
    void MarkWentOut(OutputWay way, const RevisionRecord& delivered, bool takeBack = false)
    {
        if (m_listener && !delivered.empty())
            m_listener->EditsWentOut(way, delivered, takeBack);
    }
    void MarkDiscarded()
    {
        if (m_listener)
            m_listener->EditsDiscarded();
    }

    // Every recorded edit, by language and English text in record order.
    std::vector<catalogue::PendingEdit> PendingEdits() const;
    // Takes an edit back: the strings it changed in memory get their texts
    // from before the first edit of the run, the record loses the entry, and
    // with no edit left both flags clear. False when no such edit exists.
    bool RevertModification(const std::string& code, const std::string& english);
    // The edit recorded last that is still in the record; false when none.
    bool LastModification(std::string& code, std::string& english) const;

    const std::string& LanguageCode() const { return m_languageCode; }
    // Grows with every change of what the entries show (entries built, an
    // edit recorded or reverted), so a cache of row states can tell it is old.
    std::uint64_t Changes() const { return m_changes; }
    // Grows whenever entries are built anew, so pointers to them kept
    // elsewhere can tell they are gone.
    std::uint64_t EntryGeneration() const { return m_entryGeneration; }
    const std::vector<std::unique_ptr<TextEntry>>& Entries() const { return m_entries; }
    const std::vector<std::unique_ptr<LanguageFileRecords>>& Files() const { return m_files; }
    // The name file `file` was added with.
    const std::string& FileName(std::size_t file) const { return m_fileNames[file]; }
    const RevisionRecord& Revisions() const { return m_revisions; }

    bool HasUnsavedRevisions() const { return m_unsavedRevisions; }
    bool HasUnreportedRevisions() const { return m_unreportedRevisions; }
    // Cleared by the command that delivered a revision document.
    void ClearUnsavedRevisions() { m_unsavedRevisions = false; }
    // Cleared by writing the text export files.
    void ClearUnreportedRevisions() { m_unreportedRevisions = false; }

private:
    // A string an edit changed, and its text before the first edit.
    struct ChangedString {
        std::size_t file;
        std::size_t string;
        std::string stringId;
        std::string oldText;
    };
    void AppendEntries(std::size_t file);
    // The string an edit of `entry` reaches, or false when none can be told apart.
    bool FindEditedString(const TextEntry& entry, const std::string& code, std::size_t& string);
    void RememberOriginal(const std::string& code, const std::string& english, const TextEntry& entry,
                          std::size_t string);
    // ApplyTranslation in language `code`; entries show the new text only when
    // `code` is the catalogue language. True when the edit was recorded.
    bool ApplyIn(const std::string& code, const std::string& english, const std::string& newText,
                 const std::vector<TextEntry*>& candidates);
    void Record(const std::string& code, const std::string& english, const std::string& newText);

    std::string m_languageCode;
    std::vector<std::unique_ptr<TextEntry>> m_entries;
    std::vector<std::unique_ptr<LanguageFileRecords>> m_files;
    std::vector<std::string> m_fileNames; // beside m_files
    RevisionRecord m_revisions;
    bool m_unsavedRevisions = false;
    bool m_unreportedRevisions = false;
    // language code -> English text -> the strings its edits changed
    std::map<std::string, std::map<std::string, std::vector<ChangedString>>> m_originals;
    // (language code, English text) of every recorded edit, the latest last
    std::vector<std::pair<std::string, std::string>> m_editOrder;
    IEditListener* m_listener = nullptr;
    // Per file: string id -> its strings in file order; made on the file's
    // first edit, so an edit costs the strings of its id, not the file.
    std::vector<std::unordered_map<std::string_view, std::vector<std::size_t>>> m_stringsById;
    std::uint64_t m_changes = 0;
    std::uint64_t m_entryGeneration = 0;
};

} // namespace lingua::editor::catalogue
