#include "editor/ui/CheckCaptions.h"

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

QString CheckCaption(const localisation::CLanguage* strings, catalogue::CheckKind kind)
{
    const catalogue::CheckKindRow& row = catalogue::RowOf(kind);
    return UiString(strings, row.captionKey, row.englishCaption);
}

} // namespace lingua::editor::ui
