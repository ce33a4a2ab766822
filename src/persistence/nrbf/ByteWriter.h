#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace nrbf {

// A growable byte buffer that keeps its memory between uses, so that writing the same save
// again allocates nothing. Values are written little-endian.
class ByteWriter {
public:
    void Clear() { m_size = 0; }
    std::span<const std::uint8_t> Bytes() const { return {m_data.get(), m_size}; }
    std::size_t Size() const { return m_size; }

    void U8(std::uint8_t value) {
        Ensure(1);
        m_data[m_size++] = value;
    }
    void I32(std::int32_t value) { Fixed(std::uint32_t(value)); }
    void Double(double value) { Fixed(std::bit_cast<std::uint64_t>(value)); }
    void Raw(const void* data, std::size_t size) {
        Ensure(size);
        if (size > 0) std::memcpy(m_data.get() + m_size, data, size);
        m_size += size;
    }
    // Writes over bytes already written, from `offset` on.
    void PutAt(std::size_t offset, const void* data, std::size_t size) {
        std::memcpy(m_data.get() + offset, data, size);
    }
    // A length-prefixed UTF-8 text.
    void String(std::string_view text);

    template <typename T>
    void Fixed(T value) {
        static_assert(std::endian::native == std::endian::little, "the format is little-endian");
        Raw(&value, sizeof value);
    }

private:
    void Ensure(std::size_t more) {
        if (m_capacity - m_size < more) Grow(more);
    }
    void Grow(std::size_t more);

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace nrbf
