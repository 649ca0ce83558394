#pragma once
// What a screen reader meets in a window, read through Qt's accessibility
// interfaces (what the accessibility bus hands on): every focusable control
// without a name and every item without text, one line each.

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace test_ui {

inline bool IsAccessibleItem(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

inline QString AccessiblePlace(QAccessibleInterface& node, const QString& parent, int index)
{
    QString here = parent + QLatin1Char('/');
    if (const QObject* object = node.object()) {
        here += QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            here += QLatin1Char('#') + object->objectName();
    } else {
        here += QStringLiteral("role%1[%2]").arg(static_cast<int>(node.role())).arg(index);
    }
    return here;
}

inline void CollectNameless(QAccessibleInterface* node, const QString& parent, int index, QStringList& found)
{
    if (!node || !node->isValid())
        return;
    const QAccessible::State state = node->state();
    if (state.invisible)
        return; // neither it nor what it holds is shown
    const QString here = AccessiblePlace(*node, parent, index);
    const bool item = IsAccessibleItem(node->role());
    if ((state.focusable || item) && node->text(QAccessible::Name).trimmed().isEmpty())
        found << here + (item ? QStringLiteral(": item without text") : QStringLiteral(": control without a name"));
    for (int i = 0; i < node->childCount(); ++i)
        CollectNameless(node->child(i), here, i, found);
}

// The nameless controls and textless items shown in `window`.
inline QStringList NamelessInAccessibleTree(QWidget& window)
{
    QStringList found;
    CollectNameless(QAccessible::queryAccessibleInterface(&window), QString(), 0, found);
    return found;
}

} // namespace test_ui
