#pragma once
// The main window's side of the quality checks: the services of the current
// language with the user's settings, and the notice of a language without a
// dictionary.

#include <QString>

#include <string>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/CheckServices.h"

namespace lingua::editor::ui {

// Services for the current language (none without one). `notice` gets the
// sentence for a language without a dictionary, the first time only, and
// glossary rows that were skipped.
catalogue::CheckServices PrepareQuality(catalogue::AppContext& context, const std::string& programFolder,
                                        QString* notice);

} // namespace lingua::editor::ui
