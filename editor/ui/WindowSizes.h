#pragma once
// Default window sizes that fit the screen the window opens on.

#include <QSize>

class QWidget;

namespace lingua::editor::ui {

// `wanted`, made no larger than the free part of the screen `window` (or its
// parent) is on, less room for a window frame.
QSize WithinScreen(const QWidget* window, QSize wanted);

} // namespace lingua::editor::ui
