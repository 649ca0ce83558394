#pragma once
// The folder-list file (VxFolder.ini) as LinguaDesk packs it and LinguaPatch
// reads it, so that both see the same sections and values: SimpleIni's wide
// variant, names compared without regard to case, one value per key, no
// multi-line values. The text is UTF-8 whatever the locale: Debian's ICU
// converts only UTF-8, so naming the locale's code page changes nothing.

#ifndef SI_CONVERT_ICU
#define SI_CONVERT_ICU // Debian builds SimpleIni with ICU
#endif
#include <SimpleIni.h>

#include <string_view>

namespace lingua::platform {

class FolderListIni : public CSimpleIniW {
public:
    FolderListIni();

    // False on a load error; what was read before it stays.
    bool Load(std::string_view text);
};

} // namespace lingua::platform
