#pragma once
// The system's default language as a Windows language identifier: primary
// language id in the low 10 bits, sub-language id above.

#include <cstdint>
#include <string>

namespace lingua::platform {

constexpr std::uint16_t MakeLanguageId(int primary, int sub)
{
    return static_cast<std::uint16_t>((sub << 10) | primary);
}

// English (United States), the answer for "C", "POSIX", no locale at all and
// languages the table does not know.
constexpr std::uint16_t kEnglishUnitedStates = MakeLanguageId(0x09, 1);

// The identifier of a locale name such as "de", "de_AT", "de_AT.UTF-8@euro"
// or "pt-BR". A region the table does not know gives the language's default
// region.
std::uint16_t LanguageIdFromLocaleName(const std::string& localeName);

// The locale name of a language id, "de_DE" or "ja": the region of the
// table's entry for (primary, sub), sub 0 standing for the language's default
// region; empty for a primary language the table does not know.
std::string LocaleNameFromLanguageId(int primary, int sub);

// The locale of the environment: LC_ALL, else LC_MESSAGES, else LANG (empty
// values count as unset).
std::string EnvironmentLocaleName();

// LanguageIdFromLocaleName(EnvironmentLocaleName()).
std::uint16_t SystemDefaultLanguageId();

} // namespace lingua::platform
