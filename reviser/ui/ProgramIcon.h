#pragma once
// LinguaPatch's program icon, drawn in code: a text page with a patch on it.

#include <QIcon>

namespace lingua::reviser {

// Needs a QGuiApplication.
QIcon ProgramIcon();

} // namespace lingua::reviser
