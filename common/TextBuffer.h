#pragma once
// The texts of one language file, end to end, in memory of malloc's: pages
// of the reserved room that are never written are never touched, and giving
// back the rest (realloc to a smaller size) moves nothing, where a string
// would fill its room with zeros and copy its texts to shrink.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace lingua {

class TextBuffer {
public:
    TextBuffer() = default;
    ~TextBuffer() { std::free(m_data); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    std::size_t size() const { return m_size; }
    const char* data() const { return m_data; }
    operator std::string_view() const { return {m_data, m_size}; }

    void clear()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    void reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        auto* grown = static_cast<char*>(std::realloc(m_data, capacity));
        if (!grown)
            throw std::bad_alloc();
        m_data = grown;
        m_capacity = capacity;
    }
    TextBuffer& operator+=(std::string_view text)
    {
        if (text.size() > m_capacity - m_size)
            reserve(std::max(m_capacity * 2, m_size + text.size()));
        if (!text.empty())
            std::memcpy(m_data + m_size, text.data(), text.size());
        m_size += text.size();
        return *this;
    }
    void shrink_to_fit()
    {
        if (m_size == m_capacity)
            return;
        if (m_size == 0) {
            clear();
            return;
        }
        if (auto* shrunk = static_cast<char*>(std::realloc(m_data, m_size))) {
            m_data = shrunk;
            m_capacity = m_size;
        }
    }
    // Room for `capacity` bytes in all, written through the pointer; Resize
    // then says how many of them are texts.
    char* Room(std::size_t capacity)
    {
        reserve(capacity);
        return m_data;
    }
    void Resize(std::size_t size) { m_size = size; }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace lingua
