#include "editor/journal/Recovery.h"

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/journal/EditJournal.h"

namespace lingua::editor::journal {

RestoreResult RestoreEdits(catalogue::CTextCatalogue& catalogue, const std::vector<JournalEdit>& edits)
{
    RestoreResult result;
    for (const JournalEdit& edit : edits) {
        const bool symbolsMatch =
            !catalogue::FirstDifferingSymbol(Utf8ToUtf16(edit.english), Utf8ToUtf16(edit.newText)).has_value();
        if (symbolsMatch && catalogue.RestoreModification(edit.languageCode, edit.english, edit.newText))
            result.restored.push_back(edit);
        else
            result.refused.push_back(edit);
    }
    return result;
}

RestoreResult RestoreFromJournal(CEditJournal& journal, catalogue::CTextCatalogue& catalogue,
                                 const std::vector<JournalEdit>& chosen)
{
    journal.RecordDiscarded();
    return RestoreEdits(catalogue, chosen);
}

} // namespace lingua::editor::journal
