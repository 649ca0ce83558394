/*
 * Matches language tags written by other tools to the codes of a language list. Folded makes
 * comparison blind to case and to '_' versus '-'. MatchLanguageTag first looks for an exact
 * locale, then an exact code, then falls back to the primary subtag, filtered by script and
 * narrowed by region. It returns a code only when exactly one language remains.
 */
#include "common/LanguageTags.h"

#include "common/AsciiText.h"

namespace lingua {

namespace {

// Lower case, '_' as '-'.
std::string Folded(std::string_view tag)
{
    std::string out;
    for (char c : tag)
        out += c == '_' ? '-' : AsciiLower(c);
    return out;
}

// Subtag("zh-hant-tw", 1) is "hant". A last subtag has no '-' after it, so find gives npos and
// substr stops at the end. Past the last subtag the result is empty.
std::string_view Subtag(std::string_view folded, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = folded.find('-', start);
        if (start == std::string_view::npos)
            return {};
        ++start;
    }
    return folded.substr(start, folded.find('-', start) - start);
}

// The region of a folded tag ("tw" of "zh-hant-tw"), and its script.
void RegionAndScript(std::string_view folded, std::string& region, std::string& script)
{
    // Stops at the first empty subtag. For "zh-hant-tw": i=1 gives script "hant", i=2 gives region
    // "tw", i=3 returns. Later subtags overwrite earlier ones, and other lengths are ignored.
    for (std::size_t i = 1;; ++i) {
        const std::string_view part = Subtag(folded, i);
        if (part.empty())
            return;
        if (part.size() == 4)
            script = std::string(part);
        else if (part.size() == 2 || part.size() == 3)
            region = std::string(part);
    }
}

// A tag with no script or another script fits any region. A candidate with no region fits neither
// Hant nor Hans.
bool ScriptFits(const std::string& script, const std::string& region)
{
    if (script == "hant")
        return region == "tw" || region == "hk" || region == "mo";
    if (script == "hans")
        return region == "cn" || region == "sg";
    return true;
}

} // namespace

std::string TagFromLocale(std::string_view locale)
{
    std::string tag(locale);
    for (char& c : tag)
        if (c == '_')
            c = '-';
    return tag;
}

std::string MatchLanguageTag(std::string_view tag, const std::vector<TaggedLanguage>& languages)
{
    const std::string wanted = Folded(tag);
    // An empty tag names nothing.
    if (wanted.empty())
        return {};
    // A locale match wins over a code match, and either wins over the subtag fallback.
    for (const TaggedLanguage& language : languages)
        if (Folded(language.locale) == wanted)
            return language.code;
    for (const TaggedLanguage& language : languages)
        if (Folded(language.code) == wanted)
            return language.code;
    const std::string_view primary = Subtag(wanted, 0);
    std::string region;
    std::string script;
    RegionAndScript(wanted, region, script);
    std::vector<const TaggedLanguage*> candidates;
    for (const TaggedLanguage& language : languages) {
        // A language whose locale is unknown is known by its code as a language subtag.
        const std::string locale = Folded(language.locale.empty() ? language.code : language.locale);
        if (Subtag(locale, 0) != primary)
            continue;
        std::string theirRegion;
        std::string theirScript;
        RegionAndScript(locale, theirRegion, theirScript);
        // The script is the tag's own, the region is the candidate's: "zh-Hant" keeps zh_TW and
        // drops zh_CN.
        if (ScriptFits(script, theirRegion))
            candidates.push_back(&language);
    }
    // For "en-GB-oxendict" with en_US and en_GB, both share "en"; region "gb" keeps only en_GB.
    // When no candidate has the region, none remains and the result is "".
    if (candidates.size() > 1 && !region.empty()) {
        std::vector<const TaggedLanguage*> sameRegion;
        for (const TaggedLanguage* language : candidates) {
            std::string theirRegion;
            std::string theirScript;
            RegionAndScript(Folded(language->locale.empty() ? language->code : language->locale), theirRegion,
                            theirScript);
            if (theirRegion == region)
                sameRegion.push_back(language);
        }
        candidates = sameRegion;
    }
    return candidates.size() == 1 ? candidates.front()->code : std::string();
}

} // namespace lingua
