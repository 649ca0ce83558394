#pragma once
// The main window's side of the quality checks: the services of the current
// language with the user's settings, the notice of a language without a
// dictionary, and glossary problems told once.

#include <QString>

#include <string>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/CheckServices.h"

class QWidget;

namespace lingua::editor::ui {

// Services for the current language (none without one). `notice` gets the
// sentence for a language without a dictionary, the first time only.
// Glossary rows skipped and glossary files that cannot be read are told
// once, in a message box owned by `owner`; without an owner they wait for
// the next caller that has one.
catalogue::CheckServices PrepareQuality(catalogue::AppContext& context, const std::string& programFolder,
                                        QString* notice, QWidget* owner = nullptr);

// The glossary problems not told yet, in a message box; false when none.
bool TellGlossaryProblems(QWidget* owner, catalogue::AppContext& context);

// The same for the main list's warning signs and filter
// (QualityContext::RowWarningsOf), leaving the notices to the edit dialog.
void PrepareRowWarnings(catalogue::AppContext& context, const std::string& programFolder);

} // namespace lingua::editor::ui
