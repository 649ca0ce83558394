#pragma once
// The main flow's user interface in a window: every call becomes a queued
// call into the progress window's thread, posted for the progress messages
// and blocking where the flow waits (the report, boxes and the browser).
// Call it only from the flow's worker thread.

#include "reviser/MainFlow.h"

namespace lingua::reviser::ui {

class CLinguaPatchDlg;
class IPatchPrompts;

class WindowFlowUi : public IFlowUi {
public:
    WindowFlowUi(CLinguaPatchDlg& dialog, IPatchPrompts& prompts);

    void FolderStarted(const std::optional<std::u16string>& text) override;
    void Progress(std::uint32_t percent) override;
    void ShowReport(const std::u16string& report) override;
    void ShowFormatError(const std::string& caption) override;
    bool AskAnotherFolder() override;
    void HideWindow() override;
    void ShowWindow() override;
    std::string ChooseFolder() override;
    void FlowFinished() override;

private:
    CLinguaPatchDlg& m_dialog;
    IPatchPrompts& m_prompts;
};

} // namespace lingua::reviser::ui
