/*
 * Clamps a requested window size to the free area of the screen that the window, or its parent's
 * top-level window, shows on, falling back to the primary screen.
 */
#include "editor/ui/WindowSizes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lingua::editor::ui {

QSize WithinScreen(const QWidget* window, QSize wanted)
{
    const QWidget* shown = window && window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = shown ? shown->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QSize free = screen->availableGeometry().size();
    // a title bar and borders of the window manager's around the window
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 40;
    // Example: with a 1920x1040 free area, wanted 2000x900 becomes 1904x900.
    return wanted.boundedTo(QSize(free.width() - kFrameWidth, free.height() - kFrameHeight));
}

} // namespace lingua::editor::ui
