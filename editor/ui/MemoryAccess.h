#pragma once
// The translation memory of the run, opened on first use as the user's
// settings choose, and the one place that hands it the edits that go out.

#include <memory>
#include <string>
#include <vector>

#include "editor/catalogue/RevisionRecord.h"
#include "editor/memory/MemoryChoice.h"

class QWidget;
namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

memory::MemoryWithFallback& RunMemory();
// Tests put their own memory in place; null opens anew on the next use.
void SetRunMemory(std::unique_ptr<memory::MemoryWithFallback> memory);

// Keeps every edit of `record` except those of `leftOut` languages (they did
// not go out) with this time and installation; a failure is told.
void RememberEdits(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft,
                   const catalogue::RevisionRecord& record, const std::vector<std::string>& leftOut,
                   const std::string& installation);

// Tells, once, why the shared memory is not used, when it is not.
void ShowMemoryNotice(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft);

} // namespace lingua::editor::ui
