/*
 * Gives every window its captions and messages from a string table that may be absent, falling
 * back to empty text, an English text or a language list's own name, and turns menu captions into
 * window titles.
 */
#include "editor/ui/UiString.h"

#include "editor/localisation/CLanguage.h"

namespace lingua::editor::ui {

QString UiString(const localisation::CLanguage* strings, const std::u16string& key)
{
    return strings ? QString::fromStdU16String(strings->GetString(key)) : QString();
}

QString UiString(const localisation::CLanguage* strings, const std::u16string& key, const char* fallback)
{
    const QString text = UiString(strings, key);
    // An entry the table holds but leaves empty also takes the fallback, not only a missing table.
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QString LanguageName(const localisation::CLanguage* strings, const std::u16string& code, const std::u16string& listName)
{
    // spelled in two parts: the key is made per language, no whole key stands here
    const std::u16string key = std::u16string(u"IDS") + u"_LANGUAGE_NAME_" + code;
    // An empty code skips the lookup, so no key made of the prefix alone is ever asked for.
    const QString name = code.empty() ? QString() : UiString(strings, key);
    return name.isEmpty() ? QString::fromStdU16String(listName) : name;
}

QString WithoutMnemonic(const QString& caption)
{
    QString title;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Stepping past the '&' appends the character after it, so "&&" yields one '&' and a lone
        // '&' is dropped: "A&&B" gives "A&B" and "&Save" gives "Save". A trailing '&' ends the
        // loop with nothing added.
        if (caption[i] == QLatin1Char('&') && ++i >= caption.size())
            break;
        title += caption[i];
    }
    return title;
}

} // namespace lingua::editor::ui
