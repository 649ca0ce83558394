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
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QString WithoutMnemonic(const QString& caption)
{
    QString title;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i >= caption.size())
            break;
        title += caption[i];
    }
    return title;
}

} // namespace lingua::editor::ui
