#pragma once
// Which way a text reads on its own, whatever the window's direction: the
// direction of its first letter that has one. Format symbols, escapes, tags
// and entities are not words of the text, so "%d ملفات" reads right to left
// and "Save &As..." left to right.

#include <QString>
#include <Qt>

namespace lingua::editor::ui {

// The direction of the first strong letter outside placeholders ("%1",
// "%-5.2f", "{0}"), escapes ("\n"), tags and entities; else of the first
// strong letter anywhere ("%d" reads left to right); else `fallback`.
Qt::LayoutDirection OwnDirection(const QString& text, Qt::LayoutDirection fallback);

} // namespace lingua::editor::ui
