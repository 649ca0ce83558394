#pragma once
// LinguaPatch's program icon, drawn in code: a text page with a patch on it.

#include <QIcon>

namespace lingua::reviser::ui {

// Needs a QGuiApplication.
QIcon ProgramIcon();

} // namespace lingua::reviser::ui
