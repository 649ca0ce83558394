/*
 * Keeps the records of every added file, builds the entries of one language from them, and
 * applies, records and takes back translation edits keyed by language code and English text.
 * Entries come from AppendEntries, either all at once in LoadLanguage or file by file after
 * StartLanguage. An edit runs through ApplyIn: FindEditedString locates each candidate's string,
 * RememberOriginal keeps that string's text from before the run's first edit, the records are
 * rewritten, and Record stores the new text, moves it to the end of m_editOrder and tells the
 * listener. RevertModification undoes this from the kept originals, and RowText lets a pending
 * edit of the shown language stand in for an entry's text.
 */
#include "editor/catalogue/CTextCatalogue.h"

#include <algorithm>

#include "common/LanguageFile.h"

namespace lingua::editor::catalogue {

CTextCatalogue::CTextCatalogue() = default;
CTextCatalogue::~CTextCatalogue() = default;

void CTextCatalogue::AddFile(std::unique_ptr<LanguageFileRecords> file, std::string name)
{
    // A null file is dropped before either vector grows, so m_files and m_fileNames keep the same
    // length and index.
    if (!file)
        return;
    m_files.push_back(std::move(file));
    m_fileNames.push_back(std::move(name));
}

void CTextCatalogue::LoadLanguage(const std::string& code, const ProgressSink& sink)
{
    StartLanguage(code);
    const size_t count = m_files.size();
    // With no files the loop never runs, so count is never a divisor of zero; with four files the
    // sink gets 25, 50, 75 and 100.
    for (size_t k = 0; k < count; ++k) {
        AppendEntries(k);
        if (sink)
            sink(static_cast<int>((k + 1) * 100 / count));
    }
}

void CTextCatalogue::StartLanguage(const std::string& code)
{
    // The old entries are freed here, so both counters grow to let holders of entry pointers or
    // row caches see it; an empty code becomes kNoSupportCode.
    ++m_changes;
    ++m_entryGeneration;
    m_entries.clear();
    m_languageCode = code.empty() ? std::string(kNoSupportCode) : code;
}

void CTextCatalogue::AddFileWithEntries(std::unique_ptr<LanguageFileRecords> file, std::string name)
{
    if (!file)
        return;
    // Appending entries changes what the list shows, so both counters grow as in StartLanguage.
    ++m_changes;
    ++m_entryGeneration;
    AddFile(std::move(file), std::move(name));
    // The file just added is the last one, which AddFile did not reject because null was already
    // turned away above.
    AppendEntries(m_files.size() - 1);
}

void CTextCatalogue::AppendEntries(std::size_t file)
{
    const LanguageFileRecords& records = *m_files[file];
    for (std::size_t string = 0; string < records.StringCount(); ++string) {
        const std::string_view english = records.English(string);
        if (english.empty())
            continue; // no entry without an English text (ids are never empty)
        auto entry = std::make_unique<TextEntry>();
        entry->english = english;
        // The translation is the string's text in the catalogue language at build time; later
        // edits of the shown language replace it in ApplyIn.
        entry->translation = records.Text(string, m_languageCode);
        entry->stringId = records.Id(string);
        entry->file = file;
        entry->string = string;
        m_entries.push_back(std::move(entry));
    }
}

// The first string of the entry's file with the entry's id whose English
// text is the entry's. Ids need not be unique, and taking the first of that
// name alone would put one sentence's translation into another's string. In
// the catalogue language EN an edit replaces the English text itself; the
// entry's translation then holds what one of the string's EN elements now
// says (with two EN elements, the edit removed the first and appended the
// new one).
bool CTextCatalogue::FindEditedString(const TextEntry& entry, const std::string& code, std::size_t& string)
{
    const LanguageFileRecords& records = *m_files[entry.file];
    // Files added after the first edit get an empty slot; an empty map means the file's index is
    // not built yet.
    if (m_stringsById.size() < m_files.size())
        m_stringsById.resize(m_files.size());
    auto& byId = m_stringsById[entry.file];
    if (byId.empty()) {
        for (std::size_t s = 0; s < records.StringCount(); ++s)
            byId[records.Id(s)].push_back(s); // ids are views into records that never move
    }
    const auto sameId = byId.find(entry.stringId);
    // No string with this id: nothing can be edited in memory, and ApplyIn still records the edit.
    if (sameId == byId.end())
        return false;
    const bool editingEnglish = code == lingua::kEnglishCode;
    for (const std::size_t s : sameId->second) {
        // After an English edit, a string's English no longer equals the entry's key, so it is
        // found by its new text: entry "Open" edited to "Open file" holds "Open file" as its
        // translation, which HasEnglishText matches.
        if (records.English(s) == entry.english || (editingEnglish && records.HasEnglishText(s, entry.translation))) {
            string = s;
            return true;
        }
    }
    return false;
}

std::vector<TextEntry*> CTextCatalogue::Search(const std::string& text) const
{
    std::vector<TextEntry*> found;
    for (const auto& entry : m_entries) {
        // An empty search text matches every entry, since find of an empty string returns 0; a
        // pending edit is searched instead of the stored text.
        if (RowText(*entry).find(text) != std::string_view::npos || entry->english.find(text) != std::string::npos)
            found.push_back(entry.get());
    }
    return found;
}

std::string_view CTextCatalogue::RowText(const TextEntry& entry) const
{
    // Only edits in the shown language count; edits of other languages leave the row's text as
    // built.
    const auto language = m_revisions.find(m_languageCode);
    if (language != m_revisions.end()) {
        const auto edit = language->second.find(entry.english);
        if (edit != language->second.end())
            return edit->second;
    }
    return entry.translation;
}

void CTextCatalogue::ApplyTranslation(const std::string& english, const std::string& newText,
                                      const std::vector<TextEntry*>& candidates)
{
    ApplyIn(m_languageCode, english, newText, candidates);
}

bool CTextCatalogue::RestoreModification(const std::string& code, const std::string& english,
                                         const std::string& newText)
{
    std::vector<TextEntry*> everyEntry;
    // Every entry is a candidate, whichever language is shown; ApplyIn then filters by English
    // text.
    everyEntry.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        everyEntry.push_back(entry.get());
    return RestoreModification(code, english, newText, everyEntry);
}

bool CTextCatalogue::RestoreModification(const std::string& code, const std::string& english,
                                         const std::string& newText, const std::vector<TextEntry*>& sameEnglish)
{
    return ApplyIn(code.empty() ? std::string(kNoSupportCode) : code, english, newText, sameEnglish);
}

bool CTextCatalogue::ApplyIn(const std::string& code, const std::string& english, const std::string& newText,
                             const std::vector<TextEntry*>& candidates)
{
    // Checked before any candidate is touched, so an empty text leaves both the records and the
    // edit record unchanged.
    if (newText.empty())
        return false; // an empty translation is never applied or recorded
    const bool shown = code == m_languageCode;
    bool concerned = false;
    for (TextEntry* entry : candidates) {
        // Entries of other English texts or with a file index past m_files are skipped and do not
        // make the edit count as concerning any string.
        if (!entry || entry->english != english || entry->file >= m_files.size())
            continue;
        concerned = true;
        // A string the lookup cannot tell apart any more is left as it is in
        // memory, but the edit still goes out with the record.
        std::size_t string = 0;
        // RememberOriginal must run before ReplaceText, otherwise the kept old text would already
        // be the new one.
        if (FindEditedString(*entry, code, string) && m_files[entry->file]->HasLanguage(string, code)) {
            RememberOriginal(code, english, *entry, string);
            const std::string_view replaced = m_files[entry->file]->ReplaceText(string, code, newText);
            // Entries are updated only for the shown language; an edit of another language changes
            // the records alone.
            if (shown)
                entry->translation = replaced;
        }
    }
    // Recorded even when no file has the language element, so the reviser
    // still writes the text on disk.
    if (concerned)
        Record(code, english, newText);
    return concerned;
}

void CTextCatalogue::RecordModification(const std::string& english, const std::string& newText)
{
    Record(m_languageCode, english, newText);
}

void CTextCatalogue::Record(const std::string& code, const std::string& english, const std::string& newText)
{
    // operator[] creates the language's map on its first edit.
    LanguageRevisions& texts = m_revisions[code];
    ++m_changes;
    // Any recorded edit makes the record differ from what was last saved and last exported.
    m_unsavedRevisions = true;
    m_unreportedRevisions = true;
    const bool editedBefore = texts.find(english) != texts.end();
    texts[english] = newText;
    const std::pair<std::string, std::string> edit(code, english);
    // Only a key edited before stands in the order already: a first edit,
    // as each of a long restore is, costs no pass over it.
    if (editedBefore)
        m_editOrder.erase(std::remove(m_editOrder.begin(), m_editOrder.end(), edit), m_editOrder.end());
    // The key goes to the end: with order (DE,"A"),(DE,"B"), editing "A" again gives
    // (DE,"B"),(DE,"A"), which LastModification then reports.
    m_editOrder.push_back(edit);
    // The listener is called after the record and the order are up to date.
    if (m_listener)
        m_listener->EditRecorded(code, english, newText);
}

void CTextCatalogue::RememberOriginal(const std::string& code, const std::string& english, const TextEntry& entry,
                                      std::size_t string)
{
    // operator[] creates the language and English slots even before a string is added.
    std::vector<ChangedString>& changed = m_originals[code][english];
    for (const ChangedString& known : changed) {
        if (known.file == entry.file && known.string == string)
            return; // the text before the first edit is the one to go back to
    }
    // Reached only on a string's first edit: "Öffnen" edited to "Datei öffnen" and then "Öffne"
    // keeps "Öffnen" as the text to go back to.
    changed.push_back(
        {entry.file, string, std::string(entry.stringId), std::string(m_files[entry.file]->Text(string, code))});
}

std::vector<std::string> CTextCatalogue::OriginalTexts(const std::string& code, const std::string& english,
                                                       bool& someLacked) const
{
    someLacked = false;
    // In English the key is the old text itself, so no file is searched.
    if (code == lingua::kEnglishCode)
        return {english};
    const std::vector<ChangedString>* changed = nullptr;
    if (const auto language = m_originals.find(code); language != m_originals.end()) {
        if (const auto found = language->second.find(english); found != language->second.end())
            changed = &found->second;
    }
    std::vector<std::string> texts;
    const auto add = [&texts](std::string_view text) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.emplace_back(text);
    };
    // Every string of every file with this English text is visited; a kept original wins over the
    // string's current text, and add keeps only the first copy of each text, in file order.
    for (std::size_t file = 0; file < m_files.size(); ++file) {
        const LanguageFileRecords& records = *m_files[file];
        for (std::size_t string = 0; string < records.StringCount(); ++string) {
            if (records.English(string) != english)
                continue;
            if (!records.HasLanguage(string, code)) {
                // A string without the element contributes no text, only the flag.
                someLacked = true;
                continue;
            }
            const ChangedString* original = nullptr;
            if (changed) {
                for (const ChangedString& known : *changed)
                    if (known.file == file && known.string == string)
                        original = &known;
            }
            add(original ? std::string_view(original->oldText) : records.Text(string, code));
        }
    }
    return texts;
}

std::vector<catalogue::PendingEdit> CTextCatalogue::PendingEdits() const
{
    std::vector<catalogue::PendingEdit> edits;
    for (const auto& [code, texts] : m_revisions) {
        const auto originals = m_originals.find(code);
        for (const auto& [english, newText] : texts) {
            // oldTexts is filled below with each distinct kept old text, in the order the strings
            // were first edited; an edit that changed no string has none.
            catalogue::PendingEdit edit{code, english, {}, newText};
            if (originals != m_originals.end()) {
                const auto changed = originals->second.find(english);
                if (changed != originals->second.end()) {
                    for (const ChangedString& string : changed->second) {
                        if (std::find(edit.oldTexts.begin(), edit.oldTexts.end(), string.oldText) ==
                            edit.oldTexts.end())
                            edit.oldTexts.push_back(string.oldText);
                    }
                }
            }
            edits.push_back(std::move(edit));
        }
    }
    return edits;
}

bool CTextCatalogue::RevertModification(const std::string& code, const std::string& english)
{
    const auto language = m_revisions.find(code);
    // Nothing recorded for this language and English text: nothing changes and no counter grows.
    if (language == m_revisions.end() || language->second.erase(english) == 0)
        return false;
    ++m_changes;
    // An emptied language map is removed, so m_revisions.empty() below means no edit is left
    // anywhere.
    if (language->second.empty())
        m_revisions.erase(language);

    const auto originals = m_originals.find(code);
    if (originals != m_originals.end()) {
        const auto changed = originals->second.find(english);
        if (changed != originals->second.end()) {
            for (const ChangedString& string : changed->second) {
                // The records get the old text back in any language; entries are touched only when
                // that language is shown.
                const std::string_view oldText = m_files[string.file]->ReplaceText(string.string, code, string.oldText);
                if (code != m_languageCode)
                    continue;
                for (const auto& entry : m_entries) {
                    // Entries are matched by file, string id and English text, so every entry of
                    // that file sharing id and English gets the old text.
                    if (entry->file == string.file && entry->stringId == string.stringId && entry->english == english)
                        entry->translation = oldText;
                }
            }
            // The originals go with the edit, so a later edit of the same text captures the
            // strings' current text anew.
            originals->second.erase(changed);
        }
    }
    const std::pair<std::string, std::string> edit(code, english);
    m_editOrder.erase(std::remove(m_editOrder.begin(), m_editOrder.end(), edit), m_editOrder.end());

    // The record now differs from anything saved or reported before; with
    // nothing left there is nothing to save or report.
    m_unsavedRevisions = m_unreportedRevisions = !m_revisions.empty();
    if (m_listener)
        m_listener->EditReverted(code, english);
    return true;
}

bool CTextCatalogue::LastModification(std::string& code, std::string& english) const
{
    // m_editOrder holds only edits still recorded, as RevertModification removes its key too.
    if (m_editOrder.empty())
        return false;
    code = m_editOrder.back().first;
    english = m_editOrder.back().second;
    return true;
}

} // namespace lingua::editor::catalogue
