#include "editor/ui/CheckCaptions.h"

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

QString CheckCaption(const localisation::CLanguage* strings, catalogue::CheckKind kind)
{
    switch (kind) {
    case catalogue::CheckKind::QtPlaceholders:
        return UiString(strings, u"IDS_CHECK_QT_PLACEHOLDERS", "&Numbered placeholders (%1 to %99)");
    case catalogue::CheckKind::BracePlaceholders:
        return UiString(strings, u"IDS_CHECK_BRACE_PLACEHOLDERS", "&Brace placeholders ({0}, {name})");
    case catalogue::CheckKind::Markup:
        return UiString(strings, u"IDS_CHECK_MARKUP", "&Tags and entities");
    case catalogue::CheckKind::Accelerators:
        return UiString(strings, u"IDS_CHECK_ACCELERATORS", "&Keyboard accelerators");
    case catalogue::CheckKind::Whitespace:
        return UiString(strings, u"IDS_CHECK_WHITESPACE", "&White space at the start or end");
    case catalogue::CheckKind::FinalPunctuation:
        return UiString(strings, u"IDS_CHECK_PUNCTUATION", "Final &punctuation");
    case catalogue::CheckKind::LineBreaks:
        return UiString(strings, u"IDS_CHECK_LINE_BREAKS", "&Line breaks");
    }
    return QString();
}

} // namespace lingua::editor::ui
