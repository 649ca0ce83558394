/*
 * Fills MailSettings from the Sendto and Subject keys of the [MAIL] section of the given ini file,
 * each empty by default.
 */
#include "editor/output/MailSettings.h"

#include "platform/ProfileString.h"

namespace lingua::editor::output {

MailSettings ReadMailSettings(const std::string& iniPath)
{
    constexpr size_t kMaxChars = 259;
    MailSettings settings;
    settings.sendTo = platform::ReadProfileString(iniPath, "MAIL", "Sendto", "", kMaxChars);
    settings.subject = platform::ReadProfileString(iniPath, "MAIL", "Subject", "", kMaxChars);
    return settings;
}

} // namespace lingua::editor::output
