#include "editor/ui/CheckCaptions.h"

#include "editor/ui/UiString.h"

namespace lingua::ui {

QString CheckCaption(const CLanguage* strings, CheckKind kind)
{
    switch (kind) {
    case CheckKind::QtPlaceholders:
        return UiString(strings, u"IDS_CHECK_QT_PLACEHOLDERS", "&Numbered placeholders (%1 to %99)");
    case CheckKind::BracePlaceholders:
        return UiString(strings, u"IDS_CHECK_BRACE_PLACEHOLDERS", "&Brace placeholders ({0}, {name})");
    case CheckKind::Markup:
        return UiString(strings, u"IDS_CHECK_MARKUP", "&Tags and entities");
    case CheckKind::Accelerators:
        return UiString(strings, u"IDS_CHECK_ACCELERATORS", "&Keyboard accelerators");
    case CheckKind::Whitespace:
        return UiString(strings, u"IDS_CHECK_WHITESPACE", "&White space at the start or end");
    case CheckKind::FinalPunctuation:
        return UiString(strings, u"IDS_CHECK_PUNCTUATION", "Final &punctuation");
    case CheckKind::LineBreaks:
        return UiString(strings, u"IDS_CHECK_LINE_BREAKS", "&Line breaks");
    }
    return QString();
}

} // namespace lingua::ui
