#pragma once
// What `--show` prints: the revisions and the folder list a package carries,
// read from its texts alone (no folder is scanned, no registry read).

#include <string>

namespace lingua::reviser {

// One line per change, "English → CODE: new text" (a new English text as
// "EN (new English)"), then the number of entries and languages, then the
// folder-list text. Control characters in texts show as \xHH, so a package
// cannot steer the terminal. False, with TinyXML's reason in `error`, when
// the revision document does not parse.
// `text` as a terminal may safely show it: control characters (C0, DEL and
// the UTF-8 C1 range) as \xHH per byte.
std::string ShownText(const std::string& text);

bool DescribePackage(const std::string& revisionDocument, const std::string& folderListText, std::string& text,
                     std::string& error);

} // namespace lingua::reviser
