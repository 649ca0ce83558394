/*
 * Implements the flow's user interface for the terminal. Status lines and the report go to the
 * output stream, the package error to the error stream, and the another-folder dialogue is read as
 * typed lines from the input stream. Window-only calls do nothing here. RunConsoleFlow runs the
 * shared main flow with this UI and adds the totals line when the package was read.
 */
#include "reviser/ConsoleFlowUi.h"

#include "common/TextCodec.h"
#include "platform/DisplayConnection.h"
#include "reviser/PatchTexts.h"
#include "reviser/ShownText.h"
#include "reviser/UpdateReport.h"

#include <istream>
#include <ostream>

namespace lingua::reviser {

bool ShouldUseConsole(const std::function<const char*(const char*)>& getEnv,
                      const std::function<bool(const std::string& display)>& canReachX11)
{
    // Any display state other than Usable, an unreachable X display included, sends the run to the
    // console.
    return platform::CheckWindowDisplay(getEnv, canReachX11) != platform::WindowDisplay::Usable;
}

ConsoleFlowUi::ConsoleFlowUi(std::ostream& out, std::ostream& err, std::istream& in, bool interactive)
    : m_out(out), m_err(err), m_in(in), m_interactive(interactive)
{}

void ConsoleFlowUi::FolderStarted(const std::optional<std::u16string>& text)
{
    if (text)
        m_out << ShownText(Utf16ToUtf8(*text)) << '\n' << std::flush;
}

void ConsoleFlowUi::ShowReport(const std::u16string& report)
{
    m_out << ReportForConsole(report) << std::flush;
}

void ConsoleFlowUi::ShowFormatError(const std::string& caption)
{
    m_err << ShownText(caption) << ": " << kFormatNotCorrect << '\n' << std::flush;
}

bool ConsoleFlowUi::ReadLine(std::string& line)
{
    if (!std::getline(m_in, line))
        return false;
    // Strips a trailing CR so that an answer typed with CR LF line ends still compares equal to
    // "y".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool ConsoleFlowUi::AskAnotherFolder()
{
    // When not interactive, no prompt is written and the answer is No, so a piped or silent run
    // never waits on input.
    if (!m_interactive)
        return false;
    m_out << kAnotherFolderQuestion << " [y/N] " << std::flush;
    std::string answer;
    if (!ReadLine(answer))
        return false;
    // Only these five exact spellings mean yes; "yep", " y" or the end of input all mean No.
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

std::string ConsoleFlowUi::ChooseFolder()
{
    if (!m_interactive)
        return {};
    m_out << kChooseFolderTitle << " (empty line ends): " << std::flush;
    std::string folder;
    if (!ReadLine(folder))
        return {};
    return folder;
}

void ConsoleFlowUi::ShowTotals(const FlowResult& result)
{
    m_out << TotalsLine(result.folders, result.filesWritten, result.stringsChanged, result.filesNotWritten, false)
          << std::flush;
}

int RunConsoleFlow(const FlowOptions& options, IFlowCore& core, ConsoleFlowUi& ui)
{
    const FlowResult result = RunMainFlow(options, core, ui);
    // When the package could not be read the format error has already been shown, so no totals
    // line follows.
    if (result.packageRead)
        ui.ShowTotals(result);
    return ExitCode(result);
}

} // namespace lingua::reviser
