#pragma once
// The line the edit dialog and the editor pane show before an edit replaces
// differing translations of the same English elsewhere.

#include <QString>

#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/session/EditSession.h"

namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

// "Also replaces: “Zumachen” in lang/app.xml, “Schließen” in 4 files" for
// the texts of `replaced` other than `typed`; empty when none is left.
QString AlsoReplacesText(const localisation::CLanguage* strings, const catalogue::CTextCatalogue& catalogue,
                         const std::vector<session::ReplacedText>& replaced, const QString& typed);

} // namespace lingua::editor::ui
