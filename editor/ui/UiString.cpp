#include "editor/ui/UiString.h"

#include "editor/localisation/CLanguage.h"

namespace lingua::ui {

QString UiString(const CLanguage* strings, const std::u16string& key)
{
    return strings ? QString::fromStdU16String(strings->GetString(key)) : QString();
}

} // namespace lingua::ui
