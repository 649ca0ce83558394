/*
 * Plans how to undo chosen delivered edits by judging each one against the installation's current
 * texts, and provides that current view by scanning a folder's language files. PlanTakeBack gives
 * each edit a verdict, and for edits still TakenBack it records the old text to set under their
 * language and key. InstallationTextsNow returns a lookup function over a catalogue scanned once.
 */
#include "editor/journal/TakeBack.h"

#include <algorithm>

#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageScan.h"

namespace lingua::editor::journal {

namespace {

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TakeBackPlan PlanTakeBack(const std::vector<SentEdit>& chosen, const CurrentTexts& now)
{
    TakeBackPlan plan;
    for (const SentEdit& edit : chosen) {
        TakeBackItem item{edit, TakeBackVerdict::TakenBack};
        const bool english = edit.languageCode == lingua::kEnglishCode;
        // An English edit changed the key itself: the files now carry the new
        // English text, which the take-back names to set the old one again.
        const std::string key = english ? edit.newText : edit.english;
        // Verdicts are decided in order: a created element first, then zero or several old texts,
        // and only then the current texts. An edit with exactly one old text and no `now` lookup
        // stays TakenBack without being checked.
        if (edit.createdElement) {
            item.verdict = TakeBackVerdict::CreatedElement;
        } else if (edit.oldTexts.size() != 1) {
            item.verdict = edit.oldTexts.empty() ? TakeBackVerdict::CreatedElement : TakeBackVerdict::SeveralOldTexts;
        } else if (now) {
            const std::string& old = edit.oldTexts.front();
            if (english) {
                // For English, the lookup returns the English text itself when any string carries
                // it. If no string has the new English any more, the edit is already old when the
                // old English is back, and changed since otherwise.
                if (now(edit.languageCode, edit.newText).empty())
                    item.verdict = now(edit.languageCode, edit.english).empty() ? TakeBackVerdict::ChangedSince
                                                                                : TakeBackVerdict::AlreadyOld;
            } else {
                const std::vector<std::string> texts = now(edit.languageCode, edit.english);
                const bool onlyOldOrNew = std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
                    return text == old || text == edit.newText;
                });
                // `texts` are the distinct current texts under that English. No string at all, or
                // any text other than the old or new one, means changed since. Only the old text
                // left means already old; the new text still present keeps TakenBack.
                if (texts.empty() || !onlyOldOrNew)
                    item.verdict = TakeBackVerdict::ChangedSince;
                else if (!Holds(texts, edit.newText))
                    item.verdict = TakeBackVerdict::AlreadyOld;
            }
        }
        if (item.verdict == TakeBackVerdict::TakenBack)
            plan.record[edit.languageCode][key] = edit.oldTexts.front();
        plan.items.push_back(std::move(item));
    }
    return plan;
}

CurrentTexts InstallationTextsNow(const std::string& folder)
{
    // Shared so the returned lookup keeps the scanned catalogue alive for as long as any copy of
    // the lookup exists.
    auto files = std::make_shared<catalogue::CTextCatalogue>();
    catalogue::ScanLanguageFiles(*files, folder);
    return [files](const std::string& code, const std::string& english) {
        std::vector<std::string> texts;
        for (const auto& file : files->Files()) {
            for (std::size_t string = 0; string < file->StringCount(); ++string) {
                // For English a string matches when it has the given English text; for any other
                // code it matches when its English equals the given text and it has that language.
                if (code == lingua::kEnglishCode ? !file->HasEnglishText(string, english)
                                                 : file->English(string) != english || !file->HasLanguage(string, code))
                    continue;
                const std::string text(code == lingua::kEnglishCode ? std::string_view(english)
                                                                    : file->Text(string, code));
                // Duplicates are skipped with a linear search, so texts keep the order of their
                // first appearance.
                if (!Holds(texts, text))
                    texts.push_back(text);
            }
        }
        return texts;
    };
}

} // namespace lingua::editor::journal
