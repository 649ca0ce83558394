#pragma once
// The language list of LinguaDesk.ini: [Lang] Name%d / Lang%d.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/catalogue/LanguageInfo.h"

namespace lingua::editor::catalogue {

// Splits a Lang%d value ("code,primary,sub,rtl") into `record`. Runs of
// commas are one separator; fields after the fourth are ignored. False
// (rejected) with fewer than four fields, or when the code is not EN (any
// case) and the primary id is 0.
bool ParseLanguageValue(const std::u16string& value, LanguageInfo& record);

// Reads Name1/Lang1, Name2/Lang2, ... from section Lang of `iniPath` until a
// name or value is empty, keeps the accepted ones and sorts them by name
// (UTF-16 code units, ordinal). A missing file gives an empty list.
std::vector<LanguageInfo> ReadLanguageList(const std::string& iniPath);

// The first record whose primary id is id & 0x3FF and whose sub id is 0 or
// id >> 10; null when none.
LanguageInfo* FindLanguageBySystemId(std::vector<LanguageInfo>& languages, std::uint16_t id);

// The first record whose code equals `code` exactly; null when none.
LanguageInfo* FindLanguageByCode(std::vector<LanguageInfo>& languages, const std::u16string& code);

} // namespace lingua::editor::catalogue
