#pragma once
// The system's "ANSI code page": the character set of the environment's
// locale. Debian's ICU is built UTF-8 only: UseAnsiCodePageForIni asks for
// this character set, but SimpleIni still reads and writes UTF-8.

#include <string>

namespace lingua::platform {

// The character set of the locale that LC_ALL / LC_CTYPE / LANG select.
// Plain ASCII (the C and POSIX locales) counts as UTF-8, since no real code
// page is ASCII only.
const std::string& AnsiCodePageName();

// Makes SimpleIni's non-UTF-8 storage (ICU's default converter) use the ANSI
// code page. Safe to call often; only the first call acts.
void UseAnsiCodePageForIni();

} // namespace lingua::platform
