#pragma once
// Dialog units: the windows keep the sizes of their templates, measured in
// the dialog font's average character width / 4 and height / 8.

#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace lingua::reviser::ui {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
        m_baseY = metrics.height();
    }
    int X(int units) const { return units * m_baseX / 4; }
    int Y(int units) const { return units * m_baseY / 8; }
    QRect Rect(int x, int y, int width, int height) const { return {X(x), Y(y), X(width), Y(height)}; }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }

private:
    int m_baseX = 6;
    int m_baseY = 13;
};

} // namespace lingua::reviser::ui
