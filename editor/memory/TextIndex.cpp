/*
 * Builds a flat posting structure from hashed, case-folded trigrams of each text and answers
 * likeness queries from it. The constructor counts texts per key, turns the counts into offsets by
 * a running sum, then fills m_postings in text order, so each key's ids come out ascending.
 * Candidates walks the query's posting lists, counts shared keys per text, and returns the best
 * texts by a Dice-style score.
 */
#include "editor/memory/TextIndex.h"

#include <algorithm>

#include "editor/memory/FoldedText.h"

namespace lingua::editor::memory {

namespace {

// Trigrams are hashed into this many keys; two trigrams sharing a key only
// add a candidate that ranking then turns away.
constexpr std::uint32_t kKeyBits = 20;
constexpr std::uint32_t kKeys = 1u << kKeyBits;
constexpr char32_t kPad = 0;

// Mixes the three code points by multiplying each by its own constant and xoring the results, then
// keeps the top kKeyBits bits, so every key is below kKeys.
std::uint32_t Key(char32_t a, char32_t b, char32_t c)
{
    std::uint64_t h = (static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^
                      (static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full) ^
                      (static_cast<std::uint64_t>(c) * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h >> (64 - kKeyBits));
}

// The distinct keys of a text, sorted.
void Keys(std::string_view text, std::vector<std::uint32_t>& keys)
{
    keys.clear();
    std::u32string folded = FoldedCodePoints(text);
    // Adds two pads in front and one behind. "On" folds to "on" and yields pad-pad-o, pad-o-n and
    // o-n-pad; an empty text still yields one key.
    folded.insert(0, 2, kPad);
    folded.push_back(kPad);
    for (std::size_t i = 0; i + 3 <= folded.size(); ++i)
        keys.push_back(Key(folded[i], folded[i + 1], folded[i + 2]));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace

TextIndex::TextIndex(std::vector<std::string> texts) : m_texts(std::move(texts)), m_offsets(kKeys + 1, 0)
{
    std::vector<std::uint32_t> keys;
    m_keyCounts.reserve(m_texts.size());
    for (const std::string& text : m_texts) {
        Keys(text, keys);
        // The count is capped at UINT16_MAX to fit the field.
        m_keyCounts.push_back(static_cast<std::uint16_t>(std::min<std::size_t>(keys.size(), UINT16_MAX)));
        // Each key's count lands one slot ahead, so the running sum below leaves each key's start
        // in its own slot and the total in m_offsets[kKeys].
        for (std::uint32_t key : keys)
            ++m_offsets[key + 1];
    }
    for (std::uint32_t key = 0; key < kKeys; ++key)
        m_offsets[key + 1] += m_offsets[key];
    m_postings.resize(m_offsets[kKeys]);
    // Holds one write cursor per key, starting at that key's offset. Keys is computed a second
    // time here rather than kept from the first pass.
    std::vector<std::uint32_t> fill(m_offsets.begin(), m_offsets.end() - 1);
    for (std::uint32_t id = 0; id < m_texts.size(); ++id) {
        Keys(m_texts[id], keys);
        for (std::uint32_t key : keys)
            m_postings[fill[key]++] = id;
    }
}

std::vector<std::uint32_t> TextIndex::Candidates(std::string_view query, std::size_t limit) const
{
    if (m_texts.empty() || limit == 0)
        return {};
    std::vector<std::uint32_t> keys;
    Keys(query, keys);
    // rarest first; only the rarer half may bring in a text, so the lists of
    // " th" and "the" merely add to texts found already
    std::sort(keys.begin(), keys.end(), [&](std::uint32_t a, std::uint32_t b) {
        return m_offsets[a + 1] - m_offsets[a] < m_offsets[b + 1] - m_offsets[b];
    });
    // Example: five query keys give three admitting keys. A text first met in a later list is
    // skipped, while a text already found still gains a count.
    const std::size_t admitting = (keys.size() + 1) / 2;
    std::vector<std::uint16_t> shared(m_texts.size(), 0);
    std::vector<std::uint32_t> touched;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::uint32_t* begin = m_postings.data() + m_offsets[keys[k]];
        const std::uint32_t* end = m_postings.data() + m_offsets[keys[k] + 1];
        for (const std::uint32_t* id = begin; id != end; ++id) {
            if (shared[*id] == 0) {
                if (k >= admitting)
                    continue;
                touched.push_back(*id);
            }
            // Saturates instead of wrapping around to zero, which would make the text look unseen.
            if (shared[*id] < UINT16_MAX)
                ++shared[*id];
        }
    }
    const std::size_t kept = std::min(limit, touched.size());
    // Dice's coefficient: shared / (query keys + text keys), compared crosswise
    auto more = [&](std::uint32_t a, std::uint32_t b) {
        // Compares shared[a]/(q+ka) with shared[b]/(q+kb) by cross multiplication in 64 bits.
        // Equal scores fall back to the lower id, so the order is fully determined.
        const std::uint64_t left = std::uint64_t{shared[a]} * (keys.size() + m_keyCounts[b]);
        const std::uint64_t right = std::uint64_t{shared[b]} * (keys.size() + m_keyCounts[a]);
        return left != right ? left > right : a < b;
    };
    // Only the first `kept` ids need ordering; the rest are cut off.
    std::partial_sort(touched.begin(), touched.begin() + static_cast<std::ptrdiff_t>(kept), touched.end(), more);
    touched.resize(kept);
    return touched;
}

} // namespace lingua::editor::memory
