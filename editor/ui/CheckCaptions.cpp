/*
 * Turns check kinds and their findings into the texts the UI shows, using the UI string table with
 * English fallbacks.
 */
#include "editor/ui/CheckCaptions.h"

#include <QStringList>

#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

QString CheckCaption(const localisation::CLanguage* strings, catalogue::CheckKind kind)
{
    const catalogue::CheckKindRow& row = catalogue::RowOf(kind);
    return UiString(strings, row.captionKey, row.englishCaption);
}

QString FindingText(const localisation::CLanguage* strings, const catalogue::Finding& finding)
{
    const auto joined = [](const catalogue::Tokens& tokens) {
        return QString::fromStdString(catalogue::JoinTokens(tokens));
    };
    QStringList parts;
    if (!finding.missing.empty())
        parts << UiString(strings, u"IDS_SYMBOLS_MISSING", "%1 missing")
                     .replace(QLatin1String("%1"), joined(finding.missing));
    if (!finding.extra.empty())
        parts << UiString(strings, u"IDS_SYMBOLS_EXTRA", "%1 not in the English")
                     .replace(QLatin1String("%1"), joined(finding.extra));
    // The detail text is used only when both symbol lists are empty. Otherwise the result reads
    // like "Caption: X missing, Y not in the English".
    if (parts.isEmpty() && !finding.detail.empty())
        parts << QString::fromStdString(finding.detail);
    const QString caption = WithoutMnemonic(CheckCaption(strings, finding.kind));
    return parts.isEmpty() ? caption : caption + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

} // namespace lingua::editor::ui
