#pragma once
// The flow's user interface without a display: status lines and the report on
// standard output, the package error on standard error, the another-folder
// question on the terminal.

#include "reviser/MainFlow.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace lingua::reviser {

// True when no window can be opened: neither DISPLAY nor WAYLAND_DISPLAY is
// set (an empty value counts as not set) and QT_QPA_PLATFORM is not set, or
// the X display is named but `canReachX11` cannot reach it (Qt would abort
// there, and the revisions would never be applied). A platform that needs no
// display server (offscreen, vnc, ...) always means a window.
bool ShouldUseConsole(const std::function<const char*(const char*)>& getEnv,
                      const std::function<bool(const std::string& display)>& canReachX11 = {});

class ConsoleFlowUi : public IFlowUi {
public:
    // `interactive`: standard input is a terminal and the run is not silent;
    // only then is the question asked, otherwise it counts as No.
    ConsoleFlowUi(std::ostream& out, std::ostream& err, std::istream& in, bool interactive);

    void FolderStarted(const std::optional<std::u16string>& text) override;
    void Progress(std::uint32_t) override {}
    void ShowReport(const std::u16string& report) override;
    void ShowFormatError(const std::string& caption) override;
    bool AskAnotherFolder() override;
    void HideWindow() override {}
    void ShowWindow() override {}
    std::string ChooseFolder() override;
    void FlowFinished() override {}
    // The line that ends a run whose package was read: folders, files
    // written, strings changed, files that could not be written.
    void ShowTotals(const FlowResult& result);

private:
    bool ReadLine(std::string& line);

    std::ostream& m_out;
    std::ostream& m_err;
    std::istream& m_in;
    bool m_interactive;
};

// Runs the whole flow in the console and returns its exit code.
int RunConsoleFlow(const FlowOptions& options, IFlowCore& core, ConsoleFlowUi& ui);

} // namespace lingua::reviser
