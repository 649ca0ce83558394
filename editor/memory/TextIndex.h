#pragma once
// An in-memory trigram index over many texts (the English texts of a
// catalogue), built once and asked for the texts most like a given one.
// Short texts take part through padding: "On" has the trigrams of
// "  on ".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::memory {

class TextIndex {
public:
    TextIndex() = default;
    explicit TextIndex(std::vector<std::string> texts);

    std::size_t Size() const { return m_texts.size(); }
    const std::string& Text(std::uint32_t id) const { return m_texts[id]; }

    // Up to `limit` ids of the texts whose trigrams overlap most with those
    // of `query` (shared against both counts), closest first.
    std::vector<std::uint32_t> Candidates(std::string_view query, std::size_t limit) const;

private:
    std::vector<std::string> m_texts;
    std::vector<std::uint32_t> m_offsets;   // per trigram key: where its texts begin in m_postings
    std::vector<std::uint32_t> m_postings;  // ids, grouped by key, ascending within a key
    std::vector<std::uint16_t> m_keyCounts; // per text: how many distinct keys it has
};

} // namespace lingua::editor::memory
