/*
 * Reports a spelling warning when the services carry a spelling checker and the translation has
 * unknown words, which are listed in order, comma-separated, in `detail`.
 */
#include "editor/catalogue/SpellingCheck.h"

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/SpellChecker.h"

namespace lingua::editor::catalogue {

bool SpellingDiffers(const CheckSubject& subject, std::string* detail)
{
    if (!subject.services || !subject.services->spelling)
        return false;
    const std::vector<SpellingWord> wrong = subject.services->spelling->Misspelled(subject.translation);
    if (wrong.empty())
        return false;
    if (detail) {
        detail->clear();
        for (const SpellingWord& word : wrong)
            *detail += (detail->empty() ? "" : ", ") + word.word;
    }
    return true;
}

} // namespace lingua::editor::catalogue
