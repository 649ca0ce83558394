/*
 * Finds which English-to-X pairs are installed by listing the .mode files in a folder, and maps a
 * language code or locale name to one of their modes. InstalledPairs keeps only modes named "eng-"
 * or "en-" followed by lowercase letters alone, sorted by name. ModeFor cuts a locale down to its
 * language part, lowercases it, adds its three-letter form from kThreeLetter, and returns the
 * first pair whose target matches either form.
 */
#include "editor/machine/MachinePairs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lingua::editor::machine {

namespace {

// Two-letter codes and the three-letter ones Apertium's pairs are named by.
constexpr std::pair<const char*, const char*> kThreeLetter[] = {
    {"an", "arg"}, {"ar", "ara"}, {"ast", "ast"}, {"be", "bel"}, {"bg", "bul"}, {"br", "bre"}, {"bs", "hbs"},
    {"ca", "cat"}, {"cs", "ces"}, {"cy", "cym"},  {"da", "dan"}, {"de", "deu"}, {"el", "ell"}, {"eo", "epo"},
    {"es", "spa"}, {"et", "est"}, {"eu", "eus"},  {"fi", "fin"}, {"fr", "fra"}, {"ga", "gle"}, {"gl", "glg"},
    {"he", "heb"}, {"hi", "hin"}, {"hr", "hbs"},  {"hu", "hun"}, {"is", "isl"}, {"it", "ita"}, {"ja", "jpn"},
    {"kk", "kaz"}, {"ko", "kor"}, {"lt", "lit"},  {"lv", "lav"}, {"mk", "mkd"}, {"ms", "msa"}, {"mt", "mlt"},
    {"nb", "nob"}, {"nl", "nld"}, {"nn", "nno"},  {"no", "nob"}, {"oc", "oci"}, {"pl", "pol"}, {"pt", "por"},
    {"ro", "ron"}, {"ru", "rus"}, {"sh", "hbs"},  {"sk", "slk"}, {"sl", "slv"}, {"sq", "sqi"}, {"sr", "hbs"},
    {"sv", "swe"}, {"tr", "tur"}, {"tt", "tat"},  {"uk", "ukr"}, {"ur", "urd"}, {"zh", "zho"},
};

// ASCII-only lowercasing; every other byte is kept as it is.
std::string Lower(std::string_view s)
{
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

std::vector<MachinePair> InstalledPairs(const std::string& modesFolder)
{
    std::vector<MachinePair> pairs;
    std::error_code error;
    // The error_code overload: a missing or unreadable folder gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(modesFolder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".mode")
            continue;
        const std::string mode = path.stem().string();
        // "eng-spa" gives target "spa" and "en-gl" gives "gl"; "eng-spa_valencia" holds a '_' and
        // is left out.
        for (const std::string source : {"eng-", "en-"}) {
            if (mode.rfind(source, 0) != 0)
                continue;
            const std::string target = mode.substr(source.size());
            const bool plain = !target.empty() &&
                               std::all_of(target.begin(), target.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            if (plain)
                pairs.push_back({mode, target});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const MachinePair& a, const MachinePair& b) { return a.mode < b.mode; });
    return pairs;
}

std::string ModeFor(const std::vector<MachinePair>& pairs, std::string_view language)
{
    // "es_ES.UTF-8" gives "es", which kThreeLetter turns into "spa", so targets "es" and "spa"
    // both match. Several codes share one name: "sr", "hr", "bs" and "sh" all give "hbs".
    std::string code = Lower(language.substr(0, language.find_first_of("_-.@")));
    std::string three = code;
    for (const auto& [two, longer] : kThreeLetter)
        if (code == two)
            three = longer;
    // An empty code, as from "_ES", matches nothing. Because pairs are sorted, "en-es" wins over
    // "eng-spa" when both are installed.
    for (const MachinePair& pair : pairs)
        if (!code.empty() && (pair.target == code || pair.target == three))
            return pair.mode;
    return {};
}

} // namespace lingua::editor::machine
