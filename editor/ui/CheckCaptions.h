#pragma once
// The names of the check kinds, from the UI string table with English
// fallbacks: the Warnings menu and the edit dialog's list show them.

#include <QString>

#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

QString CheckCaption(const localisation::CLanguage* strings, catalogue::CheckKind kind);

// A warning as a line of a list: the kind's name and what differs, the
// symbols by name ("%2 missing") where the kind counts symbols.
QString FindingText(const localisation::CLanguage* strings, const catalogue::Finding& finding);

} // namespace lingua::editor::ui
