#pragma once
// The report's recipient and subject, [MAIL] Sendto and Subject of LinguaDesk.ini.

#include <string>

namespace lingua::editor::output {

struct MailSettings {
    std::string sendTo;
    std::string subject;
};

// Missing file, section or key give empty values; each is cut to 259 characters.
MailSettings ReadMailSettings(const std::string& iniPath);

} // namespace lingua::editor::output
