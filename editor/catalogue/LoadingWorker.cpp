/*
 * Runs the start-up catalogue load, either directly through LoadCatalogue or on a worker. The
 * worker first waits for the dialog's window, forwards scan progress to it, pauses, and then posts
 * the finish.
 */
#include "editor/catalogue/LoadingWorker.h"

#include <chrono>
#include <thread>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageScan.h"
#include "platform/HeapGrowth.h"

namespace lingua::editor::catalogue {

void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LoadCatalogue(AppContext& context, const std::string& programFolder,
                   const std::function<void(int percent)>& progress)
{
    // One tree after another is built and freed while the records stay.
    platform::GrowHeapsInLargeSteps();
    // With no current language only the files are scanned, and no progress is passed on.
    if (context.currentLanguage)
        ScanLanguageFilesWithEntries(context.catalogue, programFolder, Utf16ToUtf8(context.currentLanguage->code),
                                     progress);
    else
        ScanLanguageFiles(context.catalogue, programFolder);
    platform::ReleaseFreeHeapMemory();
}

int RunLoadingWorker(AppContext& context, const std::string& programFolder, ILoadingDialog& dialog,
                     const SleepFunction& sleep)
{
    while (!dialog.HasWindow())
        sleep(kWindowPollMilliseconds);
    LoadCatalogue(context, programFolder, [&dialog](int percent) { dialog.PostLoadingProgress(percent); });
    // The pause comes before the finished message, so the dialog keeps its last progress in view
    // for kLingerMilliseconds.
    sleep(kLingerMilliseconds);
    dialog.PostLoadingFinished();
    return 0;
}

} // namespace lingua::editor::catalogue
