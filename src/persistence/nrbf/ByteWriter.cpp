/*
 * Appends length-prefixed text to a growing byte buffer that the writer owns.
 */
#include "persistence/nrbf/ByteWriter.h"

#include <algorithm>

namespace nrbf {

void ByteWriter::String(std::string_view text) {
    std::uint32_t length = std::uint32_t(text.size());
    // A 32-bit length takes at most five groups of seven bits, so one request covers prefix and
    // text; 300 becomes AC 02.
    Ensure(5 + text.size());
    while (length >= 0x80) {
        m_data[m_size++] = std::uint8_t(length | 0x80);
        length >>= 7;
    }
    m_data[m_size++] = std::uint8_t(length);
    Raw(text.data(), text.size());
}

void ByteWriter::Grow(std::size_t more) {
    // The last term covers a request larger than doubling would.
    std::size_t capacity = std::max<std::size_t>({4096, m_capacity * 2, m_size + more});
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

}  // namespace nrbf
