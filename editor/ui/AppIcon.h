#pragma once
// LinguaDesk's application icon, drawn in code so that no image file has to
// travel with the program.

#include <QIcon>

namespace lingua::editor::ui {

// Needs a QGuiApplication.
QIcon AppIcon();

} // namespace lingua::editor::ui
