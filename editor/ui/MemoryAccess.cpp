#include "editor/ui/MemoryAccess.h"

#include <QString>

#include <ctime>

#include "editor/memory/MemoryLocation.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "platform/DebugOutput.h"

namespace lingua::editor::ui {

namespace {

std::unique_ptr<memory::MemoryWithFallback>& Slot()
{
    static std::unique_ptr<memory::MemoryWithFallback> memory;
    return memory;
}

void Tell(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft, const char16_t* key,
          const char* fallback, const std::string& detail)
{
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = UiString(strings, key, fallback) + QLatin1Char('\n') + QString::fromStdString(detail);
    request.rightToLeft = rightToLeft;
    MessageBoxes::Show(window, request);
}

} // namespace

memory::MemoryWithFallback& RunMemory()
{
    if (!Slot())
        Slot() = memory::OpenMemory(UserSettings::LoadMemoryConnection(), memory::DefaultMemoryFile());
    return *Slot();
}

void SetRunMemory(std::unique_ptr<memory::MemoryWithFallback> memory)
{
    Slot() = std::move(memory);
}

void RememberEdits(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft,
                   const catalogue::RevisionRecord& record, const std::vector<std::string>& leftOut,
                   const std::string& installation)
{
    catalogue::RevisionRecord wentOut = record;
    for (const std::string& code : leftOut)
        wentOut.erase(code);
    const std::vector<memory::MemoryUnit> units =
        memory::UnitsOfEdits(wentOut, static_cast<std::int64_t>(std::time(nullptr)), installation);
    if (units.empty())
        return;
    memory::MemoryWithFallback& memory = RunMemory();
    const bool kept = memory.Store(units);
    ShowMemoryNotice(window, strings, rightToLeft);
    if (!kept) {
        platform::DebugOutput("LinguaDesk! translation memory: " + memory.LastError());
        Tell(window, strings, rightToLeft, u"IDS_MEMORY_NOT_KEPT",
             "The edits went out, but the translation memory could not keep them:", memory.LastError());
    }
}

void ShowMemoryNotice(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft)
{
    const std::string notice = RunMemory().TakeNotice();
    if (notice.empty())
        return;
    platform::DebugOutput("LinguaDesk! translation memory: " + notice);
    Tell(window, strings, rightToLeft, u"IDS_MEMORY_SHARED_UNUSED",
         "The shared translation memory cannot be used; LinguaDesk goes on with the memory on this computer.", notice);
}

} // namespace lingua::editor::ui
