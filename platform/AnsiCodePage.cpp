/*
 * Finds the environment locale's character set once, taking plain ASCII or a name ICU cannot open
 * as UTF-8. It then sets that name as ICU's default converter on the first call only.
 */
#include "platform/AnsiCodePage.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <unicode/ucnv.h>

namespace lingua::platform {

namespace {

std::string EnvironmentCodeset()
{
    // The locale is built from the environment (""), not taken from the process's current one, so
    // setlocale calls elsewhere do not change the answer.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return {};
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

} // namespace

const std::string& AnsiCodePageName()
{
    static const std::string name = [] {
        std::string codeset = EnvironmentCodeset();
        // These are the names nl_langinfo gives for the C and POSIX locales.
        if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII")
            codeset = "UTF-8";
        UErrorCode status = U_ZERO_ERROR;
        UConverter* probe = ucnv_open(codeset.c_str(), &status);
        // A name ICU cannot open falls back to UTF-8.
        if (U_FAILURE(status))
            return std::string("UTF-8");
        ucnv_close(probe);
        return codeset;
    }();
    return name;
}

void UseAnsiCodePageForIni()
{
    static std::once_flag once;
    std::call_once(once, [] { ucnv_setDefaultName(AnsiCodePageName().c_str()); });
}

} // namespace lingua::platform
