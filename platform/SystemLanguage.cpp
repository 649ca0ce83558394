/*
 * Converts between locale names such as "pt_BR.UTF-8" and language ids built from a primary and
 * sub number, using one table that lists each language's default entry first. Lookups by id prefer
 * an entry with a region, lookups by name prefer an exact region and otherwise take the language's
 * first entry. The system default comes from the locale environment variables.
 */
#include "platform/SystemLanguage.h"

#include "common/AsciiText.h"

#include <cstdlib>
#include <cstring>

namespace lingua::platform {

namespace {

struct LocaleEntry {
    const char* language; // ISO 639 code, lower case
    const char* region;   // ISO 3166 code, upper case; "" is the language's default
    int primary;
    int sub;
};

// The default entry of a language comes first among its entries.
constexpr LocaleEntry kLocales[] = {
    {"ar", "", 0x01, 1},    {"ar", "SA", 0x01, 1},  {"ar", "IQ", 0x01, 2},  {"ar", "EG", 0x01, 3},
    {"ar", "LY", 0x01, 4},  {"ar", "DZ", 0x01, 5},  {"ar", "MA", 0x01, 6},  {"ar", "TN", 0x01, 7},
    {"ar", "OM", 0x01, 8},  {"ar", "YE", 0x01, 9},  {"ar", "SY", 0x01, 10}, {"ar", "JO", 0x01, 11},
    {"ar", "LB", 0x01, 12}, {"ar", "KW", 0x01, 13}, {"ar", "AE", 0x01, 14}, {"ar", "BH", 0x01, 15},
    {"ar", "QA", 0x01, 16}, {"bg", "", 0x02, 1},    {"zh", "", 0x04, 2},    {"zh", "CN", 0x04, 2},
    {"zh", "TW", 0x04, 1},  {"zh", "HK", 0x04, 3},  {"zh", "SG", 0x04, 4},  {"zh", "MO", 0x04, 5},
    {"cs", "", 0x05, 1},    {"da", "", 0x06, 1},    {"de", "", 0x07, 1},    {"de", "DE", 0x07, 1},
    {"de", "CH", 0x07, 2},  {"de", "AT", 0x07, 3},  {"de", "LU", 0x07, 4},  {"de", "LI", 0x07, 5},
    {"el", "", 0x08, 1},    {"en", "", 0x09, 1},    {"en", "US", 0x09, 1},  {"en", "GB", 0x09, 2},
    {"en", "AU", 0x09, 3},  {"en", "CA", 0x09, 4},  {"en", "NZ", 0x09, 5},  {"en", "IE", 0x09, 6},
    {"en", "ZA", 0x09, 7},  {"en", "IN", 0x09, 16}, {"es", "", 0x0A, 3},    {"es", "ES", 0x0A, 3},
    {"es", "MX", 0x0A, 2},  {"es", "AR", 0x0A, 11}, {"es", "CO", 0x0A, 9},  {"es", "CL", 0x0A, 13},
    {"es", "US", 0x0A, 21}, {"fi", "", 0x0B, 1},    {"fr", "", 0x0C, 1},    {"fr", "FR", 0x0C, 1},
    {"fr", "BE", 0x0C, 2},  {"fr", "CA", 0x0C, 3},  {"fr", "CH", 0x0C, 4},  {"fr", "LU", 0x0C, 5},
    {"he", "", 0x0D, 1},    {"iw", "", 0x0D, 1},    {"hu", "", 0x0E, 1},    {"it", "", 0x10, 1},
    {"it", "IT", 0x10, 1},  {"it", "CH", 0x10, 2},  {"ja", "", 0x11, 1},    {"ko", "", 0x12, 1},
    {"nl", "", 0x13, 1},    {"nl", "NL", 0x13, 1},  {"nl", "BE", 0x13, 2},  {"nb", "", 0x14, 1},
    {"no", "", 0x14, 1},    {"nn", "", 0x14, 2},    {"pl", "", 0x15, 1},    {"pt", "", 0x16, 1},
    {"pt", "BR", 0x16, 1},  {"pt", "PT", 0x16, 2},  {"ro", "", 0x18, 1},    {"ru", "", 0x19, 1},
    {"hr", "", 0x1A, 1},    {"sr", "", 0x1A, 3},    {"sk", "", 0x1B, 1},    {"sv", "", 0x1D, 1},
    {"sv", "SE", 0x1D, 1},  {"sv", "FI", 0x1D, 2},  {"th", "", 0x1E, 1},    {"tr", "", 0x1F, 1},
    {"id", "", 0x21, 1},    {"uk", "", 0x22, 1},    {"sl", "", 0x24, 1},    {"et", "", 0x25, 1},
    {"lv", "", 0x26, 1},    {"lt", "", 0x27, 1},    {"fa", "", 0x29, 1},    {"vi", "", 0x2A, 1},
    {"ms", "", 0x3E, 1},    {"hi", "", 0x39, 1},
};

const char* NonEmptyEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::string LocaleNameFromLanguageId(int primary, int sub)
{
    const LocaleEntry* language = nullptr;
    const LocaleEntry* sameSub = nullptr;
    for (const LocaleEntry& entry : kLocales) {
        if (entry.primary != primary)
            continue;
        if (!language) {
            language = &entry;
            // A sub of 0 means the language's default, taken from its first entry. For example
            // (0x0A, 0) takes sub 3, then returns "es_ES".
            if (sub == 0)
                sub = entry.sub;
        }
        if (entry.sub != sub)
            continue;
        // The first entry with a region and the wanted sub wins; a region-less match is only
        // remembered, so (0x09, 1) returns "en_US" rather than "en".
        if (*entry.region)
            return std::string(entry.language) + "_" + entry.region;
        if (!sameSub)
            sameSub = &entry;
    }
    // With no entry of that sub, the language's first entry is used, so (0x09, 99) gives "en"; an
    // unknown primary gives an empty name. For (0x14, 2) the region-less "nn" entry is returned.
    const LocaleEntry* found = sameSub ? sameSub : language;
    return found ? std::string(found->language) : std::string();
}

std::uint16_t LanguageIdFromLocaleName(const std::string& localeName)
{
    // language[_REGION][.codeset][@modifier]; a hyphen may stand for '_'.
    const size_t languageEnd = localeName.find_first_of("_-.@");
    std::string language = localeName.substr(0, languageEnd);
    std::string region;
    // Only '_' or '-' starts a region; a '.' or '@' right after the language leaves the region
    // empty, as in "de.UTF-8".
    if (languageEnd != std::string::npos && (localeName[languageEnd] == '_' || localeName[languageEnd] == '-')) {
        const size_t regionEnd = localeName.find_first_of(".@", languageEnd + 1);
        region = localeName.substr(languageEnd + 1,
                                   regionEnd == std::string::npos ? std::string::npos : regionEnd - languageEnd - 1);
    }
    // Language is lower-cased and region upper-cased to match the table, so "PT-br" looks up "pt"
    // and "BR".
    for (char& c : language)
        c = AsciiLower(c);
    for (char& c : region)
        c = AsciiUpper(c);
    // Script subtags: zh-Hant is the traditional script of Taiwan.
    if (language == "zh" && region == "HANT")
        region = "TW";

    const LocaleEntry* fallback = nullptr;
    for (const LocaleEntry& entry : kLocales) {
        if (language != entry.language)
            continue;
        if (!fallback)
            fallback = &entry;
        // An empty region matches the region-less default entry directly; an unknown region falls
        // back to the language's first entry, which is its default.
        if (region == entry.region)
            return MakeLanguageId(entry.primary, entry.sub);
    }
    // Names with no table language, such as "C", "POSIX" or an empty name, give
    // kEnglishUnitedStates.
    return fallback ? MakeLanguageId(fallback->primary, fallback->sub) : kEnglishUnitedStates;
}

std::string EnvironmentLocaleName()
{
    // Variables are tried in this order, and one that is set but empty is skipped.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = NonEmptyEnvironment(name))
            return value;
    return {};
}

std::uint16_t SystemDefaultLanguageId()
{
    // With none of the variables set, the name is empty and the result is kEnglishUnitedStates.
    return LanguageIdFromLocaleName(EnvironmentLocaleName());
}

} // namespace lingua::platform
