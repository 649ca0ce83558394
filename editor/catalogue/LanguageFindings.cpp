/*
 * Gathers each language's strings with their pending edits applied and sweeps them with the
 * enabled quality checks, so that findings can be counted per language. LanguageEntries walks
 * every file and string of the catalogue. CountLanguageFindings then builds, for each language, a
 * spell checker, a consistency index and the check services before calling SweepLanguage. Progress
 * and cancellation pass through to that sweep.
 */
#include "editor/catalogue/LanguageFindings.h"

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/QualitySweep.h"
#include "editor/catalogue/SpellChecker.h"

namespace lingua::editor::catalogue {

std::vector<TextEntry> LanguageEntries(const CTextCatalogue& catalogue, const std::string& code,
                                       const std::function<bool(const std::string& english)>& shown)
{
    // Revisions maps a language code to its pending edits keyed by English text, so one edit
    // stands in for every string with that English, in every file.
    const auto& record = catalogue.Revisions();
    const auto edits = record.find(code);
    std::vector<TextEntry> entries;
    for (size_t file = 0; file < catalogue.Files().size(); ++file) {
        const LanguageFileRecords& records = *catalogue.Files()[file];
        for (size_t string = 0; string < records.StringCount(); ++string) {
            const std::string_view english = records.English(string);
            // Strings without English are left out; `shown` receives a copy of each English text.
            if (english.empty() || (shown && !shown(std::string(english))))
                continue;
            std::string_view translation = records.Text(string, code);
            if (edits != record.end()) {
                const auto edit = edits->second.find(english);
                if (edit != edits->second.end())
                    translation = edit->second;
            }
            entries.push_back({english, translation, records.Id(string), file, string});
        }
    }
    return entries;
}

void CountLanguageFindings(const CTextCatalogue& catalogue, const std::vector<LanguageToCount>& languages,
                           const Glossary* glossary, const std::set<std::string>& userWords, CheckKinds enabled,
                           const std::function<bool(const std::string& english)>& shown,
                           const std::function<void(size_t language, size_t findings)>& counted,
                           const std::function<void(const FindingsProgress& progress)>& progress,
                           const std::atomic<bool>* cancel)
{
    for (size_t i = 0; i < languages.size(); ++i) {
        // Cancellation is checked before each language and again after its sweep.
        if (cancel && cancel->load())
            return;
        const std::vector<TextEntry> entries = LanguageEntries(catalogue, languages[i].code, shown);
        std::unique_ptr<SpellChecker> spelling;
        // A dictionary is loaded only when a path is given and spelling is enabled; if loading
        // fails, `spelling` stays null and the language is swept without it.
        if (!languages[i].dictionaryPath.empty() && (enabled & KindBit(CheckKind::Spelling))) {
            std::string error;
            spelling = SpellChecker::Load(languages[i].dictionaryPath, error);
            if (spelling)
                spelling->SetUserWords(userWords);
        }
        ConsistencyIndex index;
        // The index is built only when one of the two consistency kinds is enabled; otherwise the
        // services point at a default-constructed index.
        if (enabled &
            (KindBit(CheckKind::SameEnglishOtherTranslation) | KindBit(CheckKind::SameTranslationOtherEnglish)))
            index = BuildConsistencyIndex(entries);
        CheckServices services;
        services.languageCode = languages[i].code;
        services.spelling = spelling.get();
        services.consistency = &index;
        services.glossary = glossary;
        const std::vector<SweepFinding> findings = SweepLanguage(
            entries, services, enabled,
            [&](size_t done) {
                // Adds the language index and the total string count to the sweep's count of
                // finished strings before passing it on.
                if (progress)
                    progress({i, done, entries.size()});
            },
            cancel);
        // Checked after the sweep, so a language interrupted by cancellation is never reported
        // with a partial count.
        if (cancel && cancel->load())
            return;
        // `counted` is called once for each language swept in full, in list order.
        counted(i, findings.size());
    }
}

} // namespace lingua::editor::catalogue
