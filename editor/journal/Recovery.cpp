#include "editor/journal/Recovery.h"

#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/journal/EditJournal.h"

namespace lingua::editor::journal {

RestoreResult RestoreEdits(catalogue::CTextCatalogue& catalogue, const std::vector<JournalEdit>& edits,
                           const RestoreApply& apply)
{
    // Each edit reaches the entries of its English text: found once for all,
    // so a long list is restored in one pass over the catalogue.
    std::unordered_map<std::string_view, std::vector<catalogue::TextEntry*>> byEnglish;
    for (const auto& entry : catalogue.Entries())
        byEnglish[entry->english].push_back(entry.get());
    RestoreResult result;
    for (const JournalEdit& edit : edits) {
        const bool symbolsMatch =
            !catalogue::FirstDifferingSymbol(Utf8ToUtf16(edit.english), Utf8ToUtf16(edit.newText)).has_value();
        const auto found = byEnglish.find(edit.english);
        if (symbolsMatch && found != byEnglish.end() &&
            (apply ? apply(edit)
                   : catalogue.RestoreModification(edit.languageCode, edit.english, edit.newText, found->second)))
            result.restored.push_back(edit);
        else
            result.refused.push_back(edit);
    }
    return result;
}

RestoreResult RestoreFromJournal(CEditJournal& journal, catalogue::CTextCatalogue& catalogue,
                                 const std::vector<JournalEdit>& chosen, const RestoreApply& apply,
                                 const std::vector<JournalEdit>& chosenDrafts)
{
    const std::vector<JournalEdit> offered = journal.PendingEdits();
    const std::vector<JournalEdit> offeredDrafts = journal.PendingDrafts();
    // The journal holds these edits already and keeps holding them while they
    // are applied: a kill at any moment finds them all still pending.
    journal.Attach(nullptr);
    RestoreResult result = RestoreEdits(catalogue, chosen, apply);
    journal.Attach(&catalogue);
    std::set<std::pair<std::string, std::string>> restored;
    for (const JournalEdit& edit : result.restored)
        restored.insert({edit.languageCode, edit.english});
    std::vector<JournalEdit> letGo;
    for (const JournalEdit& edit : offered)
        if (restored.count({edit.languageCode, edit.english}) == 0)
            letGo.push_back(edit);
    std::set<std::pair<std::string, std::string>> keptDrafts;
    for (const JournalEdit& draft : chosenDrafts)
        keptDrafts.insert({draft.languageCode, draft.english});
    std::vector<JournalEdit> draftsLetGo;
    for (const JournalEdit& draft : offeredDrafts) {
        if (keptDrafts.count({draft.languageCode, draft.english}))
            result.drafts.push_back(draft);
        else
            draftsLetGo.push_back({draft.languageCode, draft.english, {}});
    }
    // Only now are the others let go; then the file keeps only what it must.
    if (journal.RecordReverts(letGo) && journal.RecordDrafts(draftsLetGo))
        journal.Settle();
    return result;
}

} // namespace lingua::editor::journal
