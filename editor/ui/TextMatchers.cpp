/*
 * Picks one of three matchers by the search options. When case must match and nothing else is set,
 * it uses the catalogue's substring test on UTF-8 bytes. Plain text that ignores case gets a
 * QStringMatcher, and anything else gets a compiled QRegularExpression. The latter two decode each
 * candidate from UTF-8 on every call, and share their finder across copies of the matcher through
 * a shared pointer.
 */
#include "editor/ui/TextMatchers.h"

#include <QRegularExpression>
#include <QStringMatcher>

#include <memory>

#include "common/TextCodec.h"

namespace lingua::editor::ui {

MatcherChoice MakeMatcher(const QString& text, const catalogue::SearchOptions& options)
{
    MatcherChoice choice;
    if (options.matchCase && !options.wholeWord && !options.regularExpression) {
        choice.matcher = catalogue::SubstringMatcher(Utf16ToUtf8(text.toStdU16String()));
        return choice;
    }
    if (!options.wholeWord && !options.regularExpression) {
        auto finder = std::make_shared<QStringMatcher>(text, Qt::CaseInsensitive);
        choice.matcher = [finder](std::string_view utf8) {
            return finder->indexIn(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) >= 0;
        };
        return choice;
    }
    QString pattern = options.regularExpression ? text : QRegularExpression::escape(text);
    // The non-capturing group keeps an alternation such as "a|b" inside both bounds.
    if (options.wholeWord) // no letter, digit or underscore right before or after
        pattern = QStringLiteral("(?<!\\w)(?:") + pattern + QStringLiteral(")(?!\\w)");
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    auto expression = std::make_shared<QRegularExpression>(pattern, flags);
    if (!expression->isValid()) {
        choice.error = expression->errorString();
        // The offset is shown counted from 1, and only for a pattern the user typed.
        if (options.regularExpression && expression->patternErrorOffset() >= 0)
            choice.error += QStringLiteral(" (%1)").arg(expression->patternErrorOffset() + 1);
        return choice;
    }
    expression->optimize();
    choice.matcher = [expression](std::string_view utf8) {
        return expression->match(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))).hasMatch();
    };
    return choice;
}

} // namespace lingua::editor::ui
