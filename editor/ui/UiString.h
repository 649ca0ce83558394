#pragma once
// The windows' captions and messages come from the UI string table, which
// may be missing; every window reads it the same way.

#include <QString>

#include <string>

class CLanguage;

namespace lingua::ui {

// The text of `key` in `strings`; empty when there is no table.
QString UiString(const CLanguage* strings, const std::u16string& key);

} // namespace lingua::ui
