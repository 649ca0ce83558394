/*
 * Paints the application icon with QPainter at 16, 32, 48 and 64 pixels and gathers the pixmaps in
 * one QIcon, from which Qt picks the size it needs.
 */
#include "editor/ui/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lingua::editor::ui {

namespace {

// Two overlapping speech bubbles: the English sentence and its translation.
QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // s scales a 32-unit design grid: at size 16, s is 0.5, so a 20-unit bubble is 10 pixels wide.
    const qreal s = size / 32.0;

    auto bubble = [&](QRectF box, QColor fill, bool tailLeft) {
        QPainterPath path;
        path.addRoundedRect(box, 4 * s, 4 * s);
        QPolygonF tail;
        // The tail starts half a unit above the box's bottom so that it overlaps the box;
        // simplified() then merges both into one outline, so the pen draws no seam between them.
        const qreal y = box.bottom() - 0.5 * s;
        if (tailLeft)
            tail << QPointF(box.left() + 4 * s, y) << QPointF(box.left() + 3 * s, y + 5 * s)
                 << QPointF(box.left() + 10 * s, y);
        else
            tail << QPointF(box.right() - 10 * s, y) << QPointF(box.right() - 3 * s, y + 5 * s)
                 << QPointF(box.right() - 4 * s, y);
        path.addPolygon(tail);
        painter.setPen(QPen(fill.darker(140), 1.2 * s));
        painter.setBrush(fill);
        painter.drawPath(path.simplified());
    };
    bubble(QRectF(1 * s, 2 * s, 20 * s, 14 * s), QColor(0x2f, 0x6f, 0xb3), true);
    // Drawn second, this bubble lies on top where the two overlap (x 11 to 21, y 12 to 16).
    bubble(QRectF(11 * s, 12 * s, 20 * s, 14 * s), QColor(0xf2, 0xa9, 0x3b), false);

    painter.setPen(Qt::white);
    QFont font;
    font.setBold(true);
    // The pixel size is truncated, so at size 16 the letters are 4 pixels high.
    font.setPixelSize(static_cast<int>(9 * s));
    painter.setFont(font);
    painter.drawText(QRectF(1 * s, 2 * s, 20 * s, 12 * s), Qt::AlignCenter, QStringLiteral("A"));
    painter.setPen(QColor(0x3a, 0x25, 0x05));
    painter.drawText(QRectF(11 * s, 13 * s, 20 * s, 12 * s), Qt::AlignCenter, QStringLiteral("Ä"));
    return pixmap;
}

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(DrawIcon(size));
    return icon;
}

} // namespace lingua::editor::ui
