#pragma once
// The loading worker: scans the program folder and builds the first entries
// while the loading dialog is shown, then closes the dialog. Qt-free; the
// dialog and the pauses are passed in, so tests need neither a window nor
// real seconds.

#include <functional>
#include <string>

namespace lingua::editor::catalogue {

struct AppContext;

// Messages the worker posts to the loading dialog.
constexpr int WM_LOADING_PROGRESS = 1135; // lParam = percent 0..100
constexpr int WM_LOADING_FINISHED = 1468;

constexpr int kWindowPollMilliseconds = 500; // waiting for the dialog's window
constexpr int kLingerMilliseconds = 2000;    // dialog stays in view after loading

// The loading dialog as the worker sees it. Posting never blocks; the
// dialog handles the messages on its own thread.
class ILoadingDialog {
public:
    virtual ~ILoadingDialog() = default;
    virtual bool HasWindow() const = 0;
    virtual void PostLoadingProgress(int percent) = 0; // WM_LOADING_PROGRESS
    virtual void PostLoadingFinished() = 0;            // WM_LOADING_FINISHED
};

using SleepFunction = std::function<void(int milliseconds)>;

void SleepMilliseconds(int milliseconds);

// What start-up loads, with or without the worker: the language files below
// the program folder, and the entries of the current language when one is
// chosen, built while the later files still parse (`progress` gets a
// percentage per language file found).
void LoadCatalogue(AppContext& context, const std::string& programFolder,
                   const std::function<void(int percent)>& progress = {});

// The worker's procedure. Reads context.currentLanguage (set before it
// starts) and writes the catalogue, which nothing else touches until the
// dialog has received WM_LOADING_FINISHED, the worker's last act. Returns 0.
int RunLoadingWorker(AppContext& context, const std::string& programFolder, ILoadingDialog& dialog,
                     const SleepFunction& sleep = SleepMilliseconds);

} // namespace lingua::editor::catalogue
