/*
 * Paints the program icon with QPainter at six pixel sizes and collects them in one QIcon, from
 * which Qt picks the pixmap nearest the size it needs.
 */
#include "reviser/ui/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace lingua::reviser::ui {

namespace {

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    // The transparent fill lets the corners outside the rounded page show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All drawing below is in a 64 by 64 space; at 16 pixels each unit is a quarter pixel.
    painter.scale(size / 64.0, size / 64.0);

    // the page
    painter.setPen(QPen(QColor(0x2b, 0x57, 0x9a), 3));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(10, 4, 44, 56), 5, 5);
    // its lines of text
    painter.setPen(QPen(QColor(0x8a, 0x96, 0xa8), 4, Qt::SolidLine, Qt::RoundCap));
    // Three lines, at heights 16, 22 and 28.
    for (int y = 16; y <= 28; y += 6)
        painter.drawLine(QPointF(18, y), QPointF(46, y));
    // the patch across the lower half
    painter.translate(32, 42);
    painter.rotate(-30);
    painter.setPen(QPen(QColor(0xb0, 0x6a, 0x10), 2));
    painter.setBrush(QColor(0xf2, 0xa1, 0x3a));
    painter.drawRoundedRect(QRectF(-24, -8, 48, 16), 8, 8);
    painter.setBrush(QColor(0xfb, 0xd3, 0x9a));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(-8, -6, 16, 12));
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(DrawIcon(size));
    return icon;
}

} // namespace lingua::reviser::ui
