/*
 * Scans a text for its first strong letter. SymbolEnd tells where a placeholder, escape, tag or
 * entity starting at a position ends. StrongOf classes each character by its Unicode bidi class.
 * OwnDirection returns at the first strong letter outside any symbol and keeps the first one
 * inside symbols as a last resort.
 */
#include "editor/ui/TextDirection.h"

#include <algorithm>

namespace lingua::editor::ui {

namespace {

enum class Strong {
    None,
    LeftToRight,
    RightToLeft,
};

// Embedding, override and isolate marks count as strong, like letters; digits, punctuation and
// every other class count as none.
Strong StrongOf(QChar c)
{
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
        return Strong::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return Strong::RightToLeft;
    default:
        return Strong::None;
    }
}

// Where the symbol starting at `i` ends (one past it), or `i` when no symbol
// starts there.
qsizetype SymbolEnd(const QString& text, qsizetype i)
{
    const qsizetype size = text.size();
    const QChar c = text[i];
    const auto until = [&](QChar last, qsizetype most) {
        for (qsizetype j = i + 1; j < size && j <= i + most; ++j) {
            if (text[j] == last)
                return j + 1;
        }
        return i;
    };
    if (c == QLatin1Char('%')) {
        qsizetype j = i + 1;
        while (j < size && QStringLiteral("-+ #0123456789.*'hlLqjzt").contains(text[j]))
            ++j;
        // A conversion ends after its ASCII letter: "%-5.2f" is six characters and "%d" two. "%1"
        // stops after its digits, and a lone '%' is one character.
        return j < size && text[j].isLetter() && text[j].unicode() < 0x80 ? j + 1 : j;
    }
    if (c == QLatin1Char('\\'))
        return std::min(size, i + 2);
    // A brace, tag or entity counts only if it closes within 64, 256 or 10 characters; otherwise
    // its opener is read as an ordinary character.
    if (c == QLatin1Char('{'))
        return until(QLatin1Char('}'), 64);
    if (c == QLatin1Char('<'))
        return until(QLatin1Char('>'), 256);
    if (c == QLatin1Char('&'))
        return until(QLatin1Char(';'), 10);
    return i;
}

} // namespace

Qt::LayoutDirection OwnDirection(const QString& text, Qt::LayoutDirection fallback)
{
    Strong anywhere = Strong::None;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = SymbolEnd(text, i);
        if (end > i) {
            for (qsizetype j = i; j < end && anywhere == Strong::None; ++j)
                anywhere = StrongOf(text[j]);
            i = end;
            continue;
        }
        const Strong strong = StrongOf(text[i]);
        if (strong != Strong::None)
            return strong == Strong::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        ++i;
    }
    if (anywhere == Strong::None)
        return fallback;
    return anywhere == Strong::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace lingua::editor::ui
