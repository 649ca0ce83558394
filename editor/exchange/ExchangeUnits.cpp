/*
 * Groups a language's strings by their English text into exchange units, and gives each unit an id
 * built from file name, element name and occurrence number, which FindPlace turns back into
 * catalogue indices when a translation returns. CollectUnits walks every file once, records each
 * sentence's places and texts, and picks as the unit's own place the first one whose file is shown
 * and that passes the scope. A pending edit of the sentence stands in for every place's text.
 * UnitId and ParseUnitId invert each other for element names without '#', '[' or ']' and
 * occurrences up to 999999. UnitNotes and WarningNote render a unit as lines for a translator.
 */
#include "editor/exchange/ExchangeUnits.h"

#include <algorithm>
#include <unordered_map>

#include "common/LanguageFileRecords.h"
#include "common/TextCodec.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/VersionList.h"

namespace lingua::editor::exchange {

std::string UnitId(const StringPlace& place)
{
    // The file part may itself hold '#', since ParseUnitId splits at the last one; e.g. file
    // "a#b.xml", element "Title", occurrence 3 gives "a#b.xml#Title[3]".
    std::string id = place.file + '#' + place.stringId;
    // Occurrence 1 (or less) gets no suffix, so names that occur once keep plain ids.
    if (place.occurrence > 1)
        id += '[' + std::to_string(place.occurrence) + ']';
    return id;
}

bool ParseUnitId(std::string_view id, StringPlace& place)
{
    // Element names hold neither '#' nor '[', file names may.
    const std::size_t hash = id.rfind('#');
    // Refuses an id with no '#', with an empty file part, or with nothing after the '#'.
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == id.size())
        return false;
    std::string_view name = id.substr(hash + 1);
    int occurrence = 1;
    // A trailing ']' must close an occurrence suffix; e.g. "Title[12]" gives open 5, digits "12"
    // and name "Title".
    if (name.back() == ']') {
        const std::size_t open = name.find('[');
        // Refuses a '[' at the name's start, which leaves no element name, and "[]", which leaves
        // no digits.
        if (open == std::string_view::npos || open == 0 || open + 2 == name.size())
            return false;
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        // At most six digits keeps std::stoi within int range; a leading zero is refused, which
        // also rules out "[0]".
        if (digits.size() > 6 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        occurrence = std::stoi(std::string(digits));
        name = name.substr(0, open);
    }
    // Any bracket or '#' left in the name, such as a second bracket pair, makes the id invalid.
    if (name.find_first_of("[]#") != std::string_view::npos)
        return false;
    // The place is written only on success, so a failed parse leaves the caller's value unchanged.
    place.file = std::string(id.substr(0, hash));
    place.stringId = std::string(name);
    place.occurrence = occurrence;
    return true;
}

bool FindPlace(const catalogue::CTextCatalogue& catalogue, const StringPlace& place, std::size_t& file,
               std::size_t& string)
{
    for (std::size_t f = 0; f < catalogue.Files().size(); ++f) {
        if (catalogue.FileName(f) != place.file)
            continue;
        const LanguageFileRecords& records = *catalogue.Files()[f];
        // The count restarts for each file of that name, and an occurrence of 0 or less never
        // matches, since seen is at least 1 after the increment.
        int seen = 0;
        for (std::size_t s = 0; s < records.StringCount(); ++s) {
            if (records.Id(s) == place.stringId && ++seen == place.occurrence) {
                file = f;
                string = s;
                return true;
            }
        }
    }
    return false;
}

namespace {

bool Passes(const catalogue::CTextCatalogue& catalogue, const std::string& code, const ExchangeScope& scope,
            std::string_view english, std::string_view text)
{
    // A version list without allVersions keeps only sentences its selected version shows; with no
    // list, or with allVersions set, every sentence passes this step.
    if (scope.versions && !scope.allVersions && !scope.versions->IsShown(std::string(english)))
        return false;
    switch (scope.filter) {
    case catalogue::RowFilter::All:
        return true;
    case catalogue::RowFilter::Untranslated:
        return text.empty();
    case catalogue::RowFilter::EditedThisRun: {
        const auto language = catalogue.Revisions().find(code);
        return language != catalogue.Revisions().end() && language->second.count(std::string(english)) != 0;
    }
    case catalogue::RowFilter::WithWarnings:
        // An empty translation has nothing to check, so it never counts as having warnings.
        return !text.empty() && !catalogue::FindWarnings(english, text, scope.checks).empty();
    case catalogue::RowFilter::MachineMade:
        // With no machineMade judge set, no sentence passes this filter.
        return scope.machineMade && scope.machineMade(code, english);
    }
    return false;
}

} // namespace

std::vector<ExchangeUnit> CollectUnits(const catalogue::CTextCatalogue& catalogue, const std::string& code,
                                       const ExchangeScope& scope)
{
    // Every sentence with all its places first, so a unit names places
    // that come after the string it goes out with.
    struct Sentence {
        std::vector<StringPlace> places;
        std::vector<std::string_view> texts; // beside places
        int chosen = -1;                     // the first place that passed
        // The pending edit of the English text: every string's text, even
        // one without the language's element yet.
        const std::string* pending = nullptr;
    };
    // pending stays null when the language has no revisions in the catalogue, and then every text
    // comes from the files.
    const auto revisions = catalogue.Revisions().find(code);
    const catalogue::LanguageRevisions* pending =
        revisions == catalogue.Revisions().end() ? nullptr : &revisions->second;
    std::vector<Sentence> sentences;
    // byEnglish maps each distinct English text to its sentence index in order of first
    // appearance; englishOf holds the same text by index for the second pass.
    std::unordered_map<std::string_view, std::size_t> byEnglish;
    std::vector<std::string_view> englishOf;
    for (std::size_t f = 0; f < catalogue.Files().size(); ++f) {
        const LanguageFileRecords& records = *catalogue.Files()[f];
        const bool fileShown = catalogue::FileShown(catalogue, scope.files, f);
        std::unordered_map<std::string_view, int> occurrences;
        for (std::size_t s = 0; s < records.StringCount(); ++s) {
            // Occurrences are counted before the empty-English skip, so the numbers match
            // FindPlace, which counts every string of the name.
            const int occurrence = ++occurrences[records.Id(s)];
            const std::string_view english = records.English(s);
            if (english.empty())
                continue; // no entry without English text
            // A repeated English text keeps its first index, and added says whether a new sentence
            // must be appended.
            const auto [found, added] = byEnglish.emplace(english, sentences.size());
            if (added) {
                sentences.emplace_back();
                englishOf.push_back(english);
                if (pending) {
                    const auto edit = pending->find(std::string(english));
                    if (edit != pending->end())
                        sentences.back().pending = &edit->second;
                }
            }
            Sentence& sentence = sentences[found->second];
            // A pending edit overrides each place's own text, so all places of an edited sentence
            // are filtered and reported with one text.
            const std::string_view text =
                sentence.pending ? std::string_view(*sentence.pending) : records.Text(s, code);
            sentence.places.push_back({catalogue.FileName(f), std::string(records.Id(s)), occurrence, records.Line(s)});
            sentence.texts.push_back(text);
            // Only the first shown place that passes is chosen; later places are still recorded,
            // so the unit lists them all.
            if (sentence.chosen < 0 && fileShown && Passes(catalogue, code, scope, english, text))
                sentence.chosen = static_cast<int>(sentence.places.size()) - 1;
        }
    }

    std::vector<ExchangeUnit> units;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        Sentence& sentence = sentences[i];
        if (sentence.chosen < 0)
            continue;
        ExchangeUnit unit;
        unit.english = std::string(englishOf[i]);
        const auto chosen = static_cast<std::size_t>(sentence.chosen);
        unit.id = UnitId(sentence.places[chosen]);
        const std::string_view text = sentence.texts[chosen];
        if (!text.empty())
            unit.translation = std::string(text);
        // Rotating the range up to and including the chosen place moves it to the front and keeps
        // the rest in order; e.g. places A B C with chosen 2 become C A B. texts is not rotated.
        std::rotate(sentence.places.begin(), sentence.places.begin() + sentence.chosen,
                    sentence.places.begin() + sentence.chosen + 1);
        unit.places = std::move(sentence.places);
        // Collects each distinct non-empty text other than the chosen one, once, in the order the
        // places were found.
        for (const std::string_view other : sentence.texts) {
            if (!other.empty() && other != text &&
                std::find(unit.otherTranslations.begin(), unit.otherTranslations.end(), other) ==
                    unit.otherTranslations.end())
                unit.otherTranslations.emplace_back(other);
        }
        // Every version list holding the sentence is named, whether or not it is the selected one.
        if (scope.versions) {
            for (const auto& version : scope.versions->Versions()) {
                if (version->englishTexts.count(unit.english) != 0)
                    unit.versions.push_back(Utf16ToUtf8(version->name));
            }
        }
        // Warnings are computed only for a unit with a translation, with the scope's checks.
        if (unit.translation)
            unit.warnings = catalogue::FindWarnings(unit.english, *unit.translation, scope.checks);
        units.push_back(std::move(unit));
    }
    return units;
}

std::string WarningNote(catalogue::CheckKind kind)
{
    // The Warnings menu's English caption, without its mnemonic marker.
    std::string note;
    // Every '&' is dropped, so a doubled "&&" vanishes as well.
    for (const char* c = catalogue::RowOf(kind).englishCaption; *c; ++c) {
        if (*c != '&')
            note += *c;
    }
    return note;
}

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

} // namespace

std::vector<std::string> UnitNotes(const ExchangeUnit& unit)
{
    std::vector<std::string> notes;
    std::vector<std::string> places;
    for (const StringPlace& place : unit.places)
        places.push_back(UnitId(place) + " (line " + std::to_string(place.line) + ')');
    // The Places line is always written, even for a unit with no places.
    notes.push_back("Places: " + Joined(places, ", "));
    if (!unit.versions.empty())
        notes.push_back("Version lists: " + Joined(unit.versions, ", "));
    if (!unit.warnings.empty()) {
        std::vector<std::string> warnings;
        for (catalogue::CheckKind kind : unit.warnings)
            warnings.push_back(WarningNote(kind));
        notes.push_back("Warnings: " + Joined(warnings, "; "));
    }
    for (const std::string& other : unit.otherTranslations)
        notes.push_back("Elsewhere translated as: " + other);
    return notes;
}

} // namespace lingua::editor::exchange
