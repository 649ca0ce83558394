#pragma once
// Keeps, per installation and language, the English each translation was
// made for, and tells which strings' English has changed since: the record
// is taken as found the first time an installation is opened in a language,
// follows every string whose edit was delivered by Save and every
// translation the translator confirms, and lives in the user's state folder
// beside the journals.

#include <cstddef>
#include <string>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/english/EnglishComparison.h"
#include "platform/FileResult.h"

namespace lingua::editor::english {

// What changed since the installation was last opened in the language.
struct OpeningSummary {
    bool firstOpen = false; // no record yet: the English was taken as found
    std::size_t changed = 0;
    std::size_t newStrings = 0;
    std::size_t removedStrings = 0;
};

class EnglishTracker {
public:
    // <state home>/linguadesk/english, made 0700 when missing; empty when no
    // state folder is known or it cannot be made.
    static std::string DefaultFolder();

    // Reads the record of `installationFolder` (by its resolved path) in the
    // catalogue's language from `folder` and compares it with the catalogue,
    // which must outlive the tracker or the next Open. Without a record the
    // English as found becomes it. False, with Failure() set, when the record
    // cannot be read or written; the tracker then flags nothing. English
    // itself is never tracked.
    bool Open(const std::string& installationFolder, const std::string& folder,
              const catalogue::CTextCatalogue& catalogue);
    // Opens again for the catalogue's language when it is no longer the one
    // held; false when nothing had to be done or it failed.
    bool FollowLanguage();
    bool IsOpen() const { return m_catalogue != nullptr; }
    const std::string& Language() const { return m_language; }
    const OpeningSummary& Summary() const { return m_summary; }
    const platform::FileResult& Failure() const { return m_failure; }

    // The English the string's translation was made for, when that is no
    // longer its English; null otherwise.
    const std::string* OldEnglish(std::size_t file, std::size_t string) const;
    std::size_t ChangedCount() const { return m_changed.size(); }
    // Every flagged string, in no order.
    std::vector<StringPlace> ChangedPlaces() const;

    // The translator says the translation still fits the new English: the
    // record takes it at once. False when it could not be written.
    bool Confirm(const std::vector<StringPlace>& places);

    // An edit of the strings of `english` in `code` (the catalogue language
    // when empty) fits their English now; the record follows once it is
    // delivered. A revert brings the flags back.
    void EditApplied(const std::string& code, const std::string& english);
    void EditReverted(const std::string& code, const std::string& english);
    // Save delivered these edits: their strings' record takes their English.
    bool Delivered(const catalogue::RevisionRecord& delivered);

    // The flagged strings of another language, read from its record without
    // changing it (0 without one).
    std::size_t CountChanged(const std::string& code) const;

private:
    std::string RecordPath(const std::string& code) const;
    platform::FileResult ReadRecord(const std::string& code, EnglishRecord& record, bool& found) const;
    bool Write(const std::string& code, const EnglishByPlace& old);
    // Moves the places of `from` whose English now is `english` into `to`.
    void Move(EnglishByPlace& from, EnglishByPlace* to, std::string_view english);

    const catalogue::CTextCatalogue* m_catalogue = nullptr;
    std::string m_key;
    std::string m_folder;
    std::string m_language;
    OpeningSummary m_summary;
    platform::FileResult m_failure;
    EnglishByPlace m_changed;
    // Flagged strings an edit of this run reached: shown as settled, kept in
    // the record until the edit is delivered.
    EnglishByPlace m_settled;
};

} // namespace lingua::editor::english
