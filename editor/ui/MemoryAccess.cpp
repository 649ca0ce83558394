/*
 * Keeps one process-wide translation-memory worker in a function-local slot. RunMemory creates it
 * lazily from the user's saved connection and the default memory file, and tests replace it
 * through SetRunMemory or SetRunMemoryOpener. Each worker posts its replies as queued calls on the
 * application object, so they run on that object's thread. A Qt post routine empties the slot, so
 * the worker is destroyed while the application still exists. RememberEdits and ShowMemoryNotice
 * both reach the memory through RunMemory, and Tell turns their outcomes into localised message
 * boxes.
 */
#include "editor/ui/MemoryAccess.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <ctime>

#include "editor/memory/MemoryLocation.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "platform/DebugOutput.h"

namespace lingua::editor::ui {

namespace {

// Every other function here reads and replaces the worker through this slot. Because it is a
// function-local static, it exists from its first use.
std::unique_ptr<memory::MemoryWorker>& Slot()
{
    static std::unique_ptr<memory::MemoryWorker> worker;
    return worker;
}

// The reply callback handed to every worker queues the reply on the application object. When no
// application exists, the reply is dropped instead.
void PostToWindows(memory::MemoryWorker::Reply reply)
{
    // the worker is stopped before the application goes (below)
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(reply), Qt::QueuedConnection);
}

// Replaces the current worker with one that opens the memory through `open`. The static
// initialiser registers the post routine on the first call only, so later calls do not add it
// again.
void StartWorker(memory::MemoryWorker::Open open)
{
    // a reply must find the application still there
    static const bool stopsWithApplication = (qAddPostRoutine([] { Slot().reset(); }), true);
    (void)stopsWithApplication;
    // The new worker is constructed first; the assignment then destroys the one held before.
    Slot() = std::make_unique<memory::MemoryWorker>(std::move(open), PostToWindows);
}

// Shows an OK box whose text is the UI string of `key` (or `fallback`), a newline, then `detail`,
// with the program's name as caption.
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

// Later calls return the same worker until SetRunMemory, SetRunMemoryOpener or the post routine
// empties the slot. The opener captures connection and file by value, so the worker thread never
// reads the settings.
memory::MemoryWorker& RunMemory()
{
    if (!Slot()) {
        // the settings are read here, on the window's thread
        const std::string connection = UserSettings::LoadMemoryConnection();
        const std::string file = memory::DefaultMemoryFile();
        StartWorker([connection, file] { return memory::OpenMemory(connection, file); });
    }
    return *Slot();
}

// A null memory only empties the slot, and the next RunMemory opens from the settings again. A
// non-null memory is parked in a shared holder captured by the opener, which moves it out, so it
// can be handed over only once.
void SetRunMemory(std::unique_ptr<memory::MemoryWithFallback> memory)
{
    if (!memory) {
        Slot().reset();
        return;
    }
    auto held = std::make_shared<std::unique_ptr<memory::MemoryWithFallback>>(std::move(memory));
    SetRunMemoryOpener([held] { return std::move(*held); });
}

// The old worker is destroyed before the new one is started. An empty opener leaves the slot empty
// until RunMemory opens from the settings.
void SetRunMemoryOpener(memory::MemoryWorker::Open open)
{
    Slot().reset();
    if (open)
        StartWorker(std::move(open));
}

void RememberEdits(QWidget* window, const localisation::CLanguage* strings, bool rightToLeft,
                   const catalogue::RevisionRecord& record, const std::vector<std::string>& leftOut,
                   const std::string& installation)
{
    // The caller's record is left as it is; only this copy loses the left-out languages.
    catalogue::RevisionRecord wentOut = record;
    for (const std::string& code : leftOut)
        wentOut.erase(code);
    // Every unit gets the same time, in seconds since the epoch.
    const std::vector<memory::MemoryUnit> units =
        memory::UnitsOfEdits(wentOut, static_cast<std::int64_t>(std::time(nullptr)), installation);
    // With nothing to keep, RunMemory is never called: no worker is started and no notice is
    // shown.
    if (units.empty())
        return;
    // an edit that went out is never lost: the worker runs it before it ends,
    // and a shared memory that fails hands it to the memory on this computer
    auto failure = std::make_shared<std::string>();
    // Becomes null if the window is destroyed before the reply runs.
    QPointer<QWidget> told(window);
    RunMemory().Submit(
        [units, failure](memory::MemoryWithFallback& memory) {
            if (!memory.Store(units))
                *failure = memory.LastError();
        },
        [told, strings, rightToLeft, failure] {
            // The failure is logged even when the window has gone and nothing can be shown.
            if (!failure->empty())
                platform::DebugOutput("LinguaDesk! translation memory: " + *failure);
            if (!told) // the strings went with the window
                return;
            ShowMemoryNotice(told, strings, rightToLeft);
            if (!failure->empty())
                Tell(told, strings, rightToLeft, u"IDS_MEMORY_NOT_KEPT",
                     "The edits went out, but the translation memory could not keep them:", *failure);
        },
        memory::MemoryWorker::Keep::Run);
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
