#pragma once
// The windows' captions and messages come from the UI string table, which
// may be missing; every window reads it the same way.

#include <QString>

#include <string>

namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

// The text of `key` in `strings`; empty when there is no table.
QString UiString(const localisation::CLanguage* strings, const std::u16string& key);

// The same, with the program's English text when the table has none: for
// captions a string table of an older installation may not carry yet.
QString UiString(const localisation::CLanguage* strings, const std::u16string& key, const char* fallback);

// The name of a language of the language list in the UI language: the
// string table's text for its code (the key joins IDS, _LANGUAGE_NAME_ and the
// code), else the list's own name.
QString LanguageName(const localisation::CLanguage* strings, const std::u16string& code,
                     const std::u16string& listName);

// A menu caption as a window title: single '&' marks removed, "&&" kept as one.
QString WithoutMnemonic(const QString& caption);

} // namespace lingua::editor::ui
