#pragma once
// Hands a report message to the desktop's mail client through xdg-email,
// which shows it to the user for checking and sending.

#include <functional>
#include <string>
#include <vector>

namespace lingua::editor::output {

struct ReportMail {
    std::string subject;                  // may be empty
    std::string recipient;                // empty: the user enters one
    std::vector<std::string> attachments; // full paths, in this order
};

// The mail client program; looked up on PATH, so tests can put a stand-in first.
constexpr const char* kMailProgram = "xdg-email";

// xdg-email's arguments after the program name:
// [--subject S] [--attach F]... [recipient]
std::vector<std::string> MailArguments(const ReportMail& mail);

// Starts the mail program with an argument vector (never a shell) and waits
// for it. True when it exited with 0. A missing program, one that cannot be
// started and any other end write a "LinguaDesk! " debug line and give false.
// While it runs, whileWaiting (when given) is called about every 20 ms.
bool SendReportMail(const ReportMail& mail, const std::string& program = kMailProgram,
                    const std::function<void()>& whileWaiting = {});

} // namespace lingua::editor::output
