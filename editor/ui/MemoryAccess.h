#pragma once
// The translation memory of the run, opened on first use as the user's
// settings choose on a worker of its own, and the one place that hands it
// the edits that go out. Replies come back to the window's thread.

#include <memory>
#include <string>
#include <vector>

#include "editor/catalogue/RevisionRecord.h"
#include "editor/memory/MemoryChoice.h"
#include "editor/memory/MemoryWorker.h"

class QWidget;
namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

memory::MemoryWorker& RunMemory();
// Tests put their own memory in place, or how the worker opens it; null
// lets the worker go (after the stores it holds) and opens anew on the next
// use.
void SetRunMemory(std::unique_ptr<memory::MemoryWithFallback> memory);
void SetRunMemoryOpener(memory::MemoryWorker::Open open);

// Keeps every edit of `record` except those of `leftOut` languages (they did
// not go out) with this time and installation, on the worker: the window
// goes on meanwhile, and a failure is told when the worker is done.
void RememberEdits(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft,
                   const catalogue::RevisionRecord& record, const std::vector<std::string>& leftOut,
                   const std::string& installation);

// Tells, once, why the shared memory is not used, when it is not.
void ShowMemoryNotice(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft);

} // namespace lingua::editor::ui
