#pragma once
// The names of the check kinds, from the UI string table with English
// fallbacks: the Warnings menu and the edit dialog's list show them.

#include <QString>

#include "editor/catalogue/TranslationChecks.h"

class CLanguage;

namespace lingua::ui {

QString CheckCaption(const CLanguage* strings, CheckKind kind);

} // namespace lingua::ui
