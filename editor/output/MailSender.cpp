#include "editor/output/MailSender.h"

#include "platform/DebugOutput.h"
#include "platform/Process.h"

#include <chrono>
#include <thread>

namespace lingua::editor::output {

std::vector<std::string> MailArguments(const ReportMail& mail)
{
    std::vector<std::string> arguments;
    // xdg-email refuses "--subject" with an empty text; no option gives the
    // same empty subject.
    if (!mail.subject.empty()) {
        arguments.push_back("--subject");
        arguments.push_back(mail.subject);
    }
    for (const std::string& path : mail.attachments) {
        arguments.push_back("--attach");
        arguments.push_back(path);
    }
    // A recipient that looks like an option would change what xdg-email
    // does; the message then goes without one and the user enters it.
    if (!mail.recipient.empty() && mail.recipient.front() != '-')
        arguments.push_back(mail.recipient);
    return arguments;
}

bool SendReportMail(const ReportMail& mail, const std::string& program, const std::function<void()>& whileWaiting)
{
    platform::CChildProcess process;
    switch (process.Start(program, MailArguments(mail))) {
    case platform::SpawnResult::Started:
        break;
    case platform::SpawnResult::NotFound:
        platform::DebugOutput("LinguaDesk! No " + program);
        return false;
    case platform::SpawnResult::Failed:
        platform::DebugOutput("LinguaDesk! No mail function");
        return false;
    }
    platform::ProcessState state;
    if (whileWaiting) {
        while ((state = process.Poll()) == platform::ProcessState::Running) {
            whileWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else {
        state = process.Wait();
    }
    if (state == platform::ProcessState::Exited && process.ExitCode() == 0)
        return true;
    // The exit code stands where the mail call's result stood; a signal or a
    // lost child gives -1 with its number or errno beside it.
    const int code = state == platform::ProcessState::Exited ? process.ExitCode() : -1;
    const int detail = state == platform::ProcessState::Exited   ? 0
                       : state == platform::ProcessState::Killed ? process.ExitCode()
                                                                 : process.LastError();
    platform::DebugOutput("LinguaDesk! Send Error: " + std::to_string(code) + " " + std::to_string(detail));
    return false;
}

} // namespace lingua::editor::output
