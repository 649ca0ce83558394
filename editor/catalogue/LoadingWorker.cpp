#include "editor/catalogue/LoadingWorker.h"

#include <chrono>
#include <thread>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageScan.h"

namespace lingua::editor::catalogue {

void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LoadCatalogue(AppContext& context, const std::string& programFolder,
                   const std::function<void(int percent)>& progress)
{
    ScanLanguageFiles(context.catalogue, programFolder);
    if (context.currentLanguage)
        context.catalogue.LoadLanguage(Utf16ToUtf8(context.currentLanguage->code), progress);
}

int RunLoadingWorker(AppContext& context, const std::string& programFolder, ILoadingDialog& dialog,
                     const SleepFunction& sleep)
{
    while (!dialog.HasWindow())
        sleep(kWindowPollMilliseconds);
    LoadCatalogue(context, programFolder, [&dialog](int percent) { dialog.PostLoadingProgress(percent); });
    sleep(kLingerMilliseconds);
    dialog.PostLoadingFinished();
    return 0;
}

} // namespace lingua::editor::catalogue
