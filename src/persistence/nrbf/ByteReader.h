#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nrbf {

// A cursor over the bytes of a save file. Every read checks the bytes that are left first and
// throws FormatError (with the offset) instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::uint8_t U8();
    std::int32_t I32();
    std::uint64_t U64();
    std::uint64_t Fixed(int size);  // a little-endian value of 1, 2, 4 or 8 bytes
    // A length-prefixed UTF-8 text; the view points into the file's bytes.
    std::string_view String();
    // A count that must be 0 or more and no more than the bytes left divided by `minBytesEach`.
    std::int32_t Count(const char* what, std::size_t minBytesEach);
    // `count` bytes as a view, without copying.
    std::string_view Bytes(std::size_t count);
    // One UTF-8 encoded character (the format's Char value); returns its code point.
    std::uint32_t Char();

    std::size_t Position() const { return m_pos; }
    // The bytes read since `from` (an earlier Position()).
    std::string_view Since(std::size_t from) const {
        return {reinterpret_cast<const char*>(m_data.data()) + from, m_pos - from};
    }
    std::size_t Remaining() const { return m_data.size() - m_pos; }
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void Need(std::size_t count);

    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

// Whether a byte sequence is well-formed UTF-8 (no overlong forms, no surrogates, at most
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace nrbf
