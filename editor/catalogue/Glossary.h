#pragma once
// Agreed terms: English terms with the rendering agreed for each language.
// Read from CSV (a header "en,<code>,...", one term a row) or TBX; rows that
// cannot be read are skipped and named, the others kept.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CheckSubject.h"

namespace lingua::editor::catalogue {

struct GlossaryTerm {
    std::string english;
    // language code in upper case ("DE") -> agreed renderings, first preferred
    std::map<std::string, std::vector<std::string>> renderings;
};

struct GlossaryReading {
    std::vector<GlossaryTerm> terms;
    std::vector<std::string> skipped; // "row 4: 2 fields, the header has 3"
    std::string error;                // the file as a whole cannot be read
    bool missing = false;             // no file at the path
};

GlossaryReading ReadGlossaryCsv(std::string_view bytes);
GlossaryReading ReadGlossaryTbx(std::string_view bytes);
// By the file's extension: ".tbx" is TBX, anything else CSV. Only a
// regular file is opened; anything else at `path` is named in `error`.
GlossaryReading ReadGlossaryFile(const std::string& path);

// A term found in an English text.
struct TermMatch {
    size_t offset = 0; // bytes into the English text as given
    size_t length = 0;
    const GlossaryTerm* term = nullptr;
    const std::vector<std::string>* renderings = nullptr; // for the language asked
};

class Glossary {
public:
    // A later term with the same English (case aside) replaces the earlier:
    // a user's glossary added after the installation's wins.
    void Add(std::vector<GlossaryTerm> terms);
    size_t Size() const { return m_terms.size(); }

    // The terms with a rendering for `code` in `english`, whole words, letter
    // case aside, longest first where they overlap, in text order.
    std::vector<TermMatch> TermsIn(std::string_view english, const std::string& code) const;

    // Of those, the ones whose renderings `translation` holds none of.
    std::vector<TermMatch> Missing(std::string_view english, std::string_view translation,
                                   const std::string& code) const;

private:
    std::vector<GlossaryTerm> m_terms;
    std::map<std::string, size_t> m_byKey;                    // folded English -> term
    std::map<std::string, std::vector<size_t>> m_byFirstWord; // folded first word -> terms
};

// The glossary warning: a term of the English whose agreed rendering the
// translation lacks.
bool GlossaryTermMissing(const CheckSubject& subject, std::string* detail);

} // namespace lingua::editor::catalogue
