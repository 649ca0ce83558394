#pragma once
// What `--show` prints: the revisions and the folder list a package carries,
// read from its texts alone (no folder is scanned, no registry read).

#include <string>

#include "reviser/ShownText.h"

namespace lingua::reviser {

// One line per change, "English → CODE: new text" (a new English text as
// "EN (new English)"), then the number of entries and languages, then the
// folder-list text. Texts show as ShownText gives them, so a package cannot
// steer the terminal. False, with TinyXML's reason in `error`, when
// the revision document does not parse.
bool DescribePackage(const std::string& revisionDocument, const std::string& folderListText, std::string& text,
                     std::string& error);

} // namespace lingua::reviser
