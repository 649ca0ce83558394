/*
 * Turns a text into a comparison key (accelerator marks dropped, final punctuation and blanks
 * trimmed, case folded) and keeps, per language, an index of which translation keys each English
 * key has and which English keys each translation key has. Keys are interned to small integers in
 * the order first seen. Add and Remove adjust per-string counts, and emptied groups are erased, so
 * the index holds only what the language holds now. The two check functions ask the index for
 * differing translations or differing English and join them into a reviewer's detail.
 */
#include "editor/catalogue/ConsistencyCheck.h"

#include <set>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/MarkupScan.h"
#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

std::string WithoutAccelerators(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // A doubled "&" is a literal ampersand and stays doubled in the key.
        if (i + 1 < s.size() && s[i + 1] == '&') {
            out += "&&";
            ++i;
            continue;
        }
        // An entity such as "&amp;" is copied whole whenever EntityLength reports a length for it.
        if (const size_t length = EntityLength(s, i)) {
            out.append(s.substr(i, length));
            i += length - 1;
            continue;
        }
        // "(&F)" after a translation goes whole, a "&" inside a word alone
        if (i > 0 && s[i - 1] == '(' && i + 2 < s.size() && s[i + 2] == ')') {
            // "Open (&O)" becomes "Open ": pop_back removes the "(" already copied, and i jumps
            // past the letter and ")".
            out.pop_back();
            i += 2;
            continue;
        }
        // A lone "&" before a blank or at the end is literal and kept; before a letter it is
        // dropped and the letter kept, so "&File" becomes "File".
        if (i + 1 >= s.size() || IsBlank(s[i + 1]))
            out += '&';
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string_view Trimmed(std::string_view s)
{
    static const char* const kFinal[] = {"...", "\u2026", ".", ":", "\u3002", "\uFF1A", "\u06D4", "\uFF0E"};
    // Repeats until a pass removes nothing, as blanks and marks can alternate: "Save: . " loses "
    // ", ".", " " and ":" in turn, leaving "Save".
    for (bool again = true; again;) {
        again = false;
        while (!s.empty() && IsBlank(s.back())) {
            s.remove_suffix(1);
            again = true;
        }
        for (const char* end : kFinal) {
            if (EndsWith(s, end)) {
                s.remove_suffix(std::string_view(end).size());
                again = true;
                break;
            }
        }
    }
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string Folded(std::string_view s)
{
    std::string folded;
    // For ASCII input full folding only lowers A to Z, so ICU is skipped.
    if (IsAscii(s)) {
        // what full case folding does to ASCII, without ICU's cost
        folded.assign(s);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }
    icu::StringByteSink<std::string> sink(&folded, static_cast<int32_t>(s.size()));
    UErrorCode error = U_ZERO_ERROR;
    icu::CaseMap::utf8Fold(0, icu::StringPiece(s.data(), static_cast<int32_t>(s.size())), sink, nullptr, error);
    // If ICU fails, the unfolded text is the key, so differing case then counts as different.
    if (U_FAILURE(error))
        folded.assign(s);
    return folded;
}

// One string fewer for `member` of `group`; what is left empty goes, so
// the questions below see only what the language holds now.
template <typename Outer, typename Inner, typename Count>
void TakeOne(Outer& outer, ConsistencyIndex::Key group, const Inner& member, Count count)
{
    const auto found = outer.find(group);
    if (found == outer.end())
        return;
    const auto inner = found->second.find(member);
    if (inner == found->second.end())
        return;
    // count returns a reference to the counter inside the member's value; a member that reaches
    // zero is erased, and then its group too if left empty.
    if (--count(inner->second) == 0) {
        found->second.erase(inner);
        if (found->second.empty())
            outer.erase(found);
    }
}

} // namespace

std::string ConsistencyKey(std::string_view text)
{
    const std::string plain = WithoutAccelerators(text);
    return Folded(Trimmed(plain));
}

ConsistencyIndex::Key ConsistencyIndex::FindKey(const std::string& key) const
{
    const auto found = m_keys.find(key);
    // Never interns, so a text not yet in the index gives kNoKey.
    return found == m_keys.end() ? kNoKey : found->second;
}

ConsistencyIndex::Key ConsistencyIndex::Intern(std::string key)
{
    // The next key is the number of keys so far; try_emplace keeps an existing key's number, so
    // keys run 0, 1, 2 in the order first seen.
    const Key next = static_cast<Key>(m_keys.size());
    return m_keys.try_emplace(std::move(key), next).first->second;
}

ConsistencyIndex::Key ConsistencyIndex::KeyOf(std::string_view text)
{
    return Intern(ConsistencyKey(text));
}

ConsistencyIndex::Key ConsistencyIndex::Find(std::string_view text) const
{
    return FindKey(ConsistencyKey(text));
}

ConsistencyIndex::Added ConsistencyIndex::Add(std::string_view english, std::string_view translation)
{
    // An empty translation is not indexed; the returned value goes to Remove unchanged.
    if (translation.empty())
        return {};
    const Added added{KeyOf(english), KeyOf(translation)};
    // Grouped by English key, then by exact English and translation key; the text kept is the
    // first translation seen for that pair.
    Variant& variant = m_byEnglish[added.english][{std::string(english), added.translation}];
    if (variant.strings++ == 0)
        variant.text.assign(translation);
    ++m_translationsOf[added.english][added.translation];
    Variant& source = m_byTranslation[added.translation][added.english];
    if (source.strings++ == 0)
        source.text.assign(english);
    return added;
}

// Needs the exact English and the Added that Add returned for the same string, since both form the
// lookup keys.
void ConsistencyIndex::Remove(std::string_view english, Added added)
{
    if (added.english == kNoKey || added.translation == kNoKey)
        return;
    const auto variantCount = [](Variant& variant) -> size_t& { return variant.strings; };
    TakeOne(m_byEnglish, added.english, std::make_pair(std::string(english), added.translation), variantCount);
    TakeOne(m_translationsOf, added.english, added.translation, [](size_t& strings) -> size_t& { return strings; });
    TakeOne(m_byTranslation, added.translation, added.english, variantCount);
}

std::vector<std::string> ConsistencyIndex::OtherTranslations(std::string_view english, std::string_view translation,
                                                             bool editingSameEnglish) const
{
    std::vector<std::string> others;
    if (translation.empty())
        return others;
    const auto variants = m_byEnglish.find(FindKey(ConsistencyKey(english)));
    if (variants == m_byEnglish.end())
        return others;
    // The own translation's key starts as seen, so only differing translations are reported, each
    // key once with the text of its first variant.
    std::set<Key> seen = {FindKey(ConsistencyKey(translation))};
    for (const auto& [source, variant] : variants->second) {
        // In the edit dialog, strings with this exact English will take the typed text, so their
        // stored translations are left out.
        if (editingSameEnglish && source.first == english)
            continue;
        if (seen.insert(source.second).second)
            others.push_back(variant.text);
    }
    return others;
}

std::vector<std::string> ConsistencyIndex::OtherEnglish(std::string_view english, std::string_view translation) const
{
    std::vector<std::string> others;
    if (translation.empty())
        return others;
    const auto variants = m_byTranslation.find(FindKey(ConsistencyKey(translation)));
    if (variants == m_byTranslation.end())
        return others;
    const Key own = FindKey(ConsistencyKey(english));
    for (const auto& [key, variant] : variants->second)
        if (key != own)
            others.push_back(variant.text);
    return others;
}

bool ConsistencyIndex::HasOtherTranslation(Key english, Key translation) const
{
    const auto group = m_translationsOf.find(english);
    // begin() always has an element here, since TakeOne erases groups left empty; a group differs
    // when it has two keys or its one key is not this translation.
    return group != m_translationsOf.end() && (group->second.size() > 1 || group->second.begin()->first != translation);
}

bool ConsistencyIndex::HasOtherEnglish(Key english, Key translation) const
{
    const auto group = m_byTranslation.find(translation);
    return group != m_byTranslation.end() && (group->second.size() > 1 || group->second.begin()->first != english);
}

namespace {

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "\u201C" : ", \u201C") + text + "\u201D";
    return joined;
}

} // namespace

bool SameEnglishTranslatedDifferently(const CheckSubject& subject, std::string* detail)
{
    // Without a consistency index the check stays silent rather than warning.
    if (!subject.services || !subject.services->consistency)
        return false;
    const std::vector<std::string> others = subject.services->consistency->OtherTranslations(
        subject.english, subject.translation, subject.editingSameEnglish);
    if (others.empty())
        return false;
    if (detail)
        *detail = Joined(others);
    return true;
}

bool SameTranslationForDifferentEnglish(const CheckSubject& subject, std::string* detail)
{
    if (!subject.services || !subject.services->consistency)
        return false;
    const std::vector<std::string> others =
        subject.services->consistency->OtherEnglish(subject.english, subject.translation);
    if (others.empty())
        return false;
    if (detail)
        *detail = Joined(others);
    return true;
}

} // namespace lingua::editor::catalogue
