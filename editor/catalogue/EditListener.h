#pragma once
// Told of every change to the revision record as it happens, and of every
// delivery of it, so the edits of a run can be kept where a crash does not
// reach them.

#include <string>

#include "editor/catalogue/RevisionRecord.h"

namespace lingua::editor::catalogue {

// How edits leave LinguaDesk.
enum class OutputWay {
    Save,
    ExportToFile,
    ExportToText,
    Report,
};

class IEditListener {
public:
    virtual ~IEditListener() = default;
    virtual void EditRecorded(const std::string& code, const std::string& english, const std::string& newText) = 0;
    virtual void EditReverted(const std::string& code, const std::string& english) = 0;
    // `delivered` went out in `way`; `takeBack`: it took earlier edits back.
    virtual void EditsWentOut(OutputWay way, const RevisionRecord& delivered, bool takeBack) = 0;
    // The user let the edits of the run go unsaved.
    virtual void EditsDiscarded() = 0;
};

} // namespace lingua::editor::catalogue
