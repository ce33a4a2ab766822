/*
 * Reads the primitive values of an nrbf stream from a byte span, moving one cursor forward.
 * Fixed-size values, counts and texts all pass through Need, which throws before a read could
 * cross the end. Text and single characters share the same two UTF-8 helpers, so both accept the
 * same sequences.
 */
#include "persistence/nrbf/ByteReader.h"

#include <string>

#include "persistence/nrbf/FormatError.h"

namespace nrbf {

namespace {

// Length of the UTF-8 sequence that starts with `lead`, or 0 when it cannot start one.
int SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and 0xF5
    // upward would pass U+10FFFF.
    return 0;
}

// Decodes one sequence of `length` bytes; false for overlong forms, surrogates and bad tails.
bool DecodeSequence(const unsigned char* p, int length, std::uint32_t& codePoint) {
    // Indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it
    // is refused.
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The mask drops the lead's length bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 gives
    // 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t value = length == 1 ? p[0] : p[0] & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < kMinimum[length] || value > 0x10FFFF) return false;
    if (value >= 0xD800 && value <= 0xDFFF) return false;
    codePoint = value;
    return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        int length = SequenceLength(p[i]);
        std::uint32_t codePoint = 0;
        // The length test must come first, since DecodeSequence reads its bytes unchecked.
        if (length == 0 || text.size() - i < std::size_t(length) ||
            !DecodeSequence(p + i, length, codePoint))
            return false;
        i += std::size_t(length);
    }
    return true;
}

void ByteReader::Fail(const std::string& reason) const {
    throw FormatError("at byte " + std::to_string(m_pos) + ": " + reason);
}

void ByteReader::Need(std::size_t count) {
    if (Remaining() < count) Fail("the file ends too early");
}

std::uint8_t ByteReader::U8() {
    Need(1);
    return m_data[m_pos++];
}

std::uint64_t ByteReader::Fixed(int size) {
    Need(std::size_t(size));
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(m_data[m_pos + std::size_t(i)]) << (8 * i);
    m_pos += std::size_t(size);
    return value;
}

std::int32_t ByteReader::I32() {
    return std::int32_t(std::uint32_t(Fixed(4)));
}

std::uint64_t ByteReader::U64() {
    return Fixed(8);
}

std::int32_t ByteReader::Count(const char* what, std::size_t minBytesEach) {
    std::int32_t count = I32();
    if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count));
    // Dividing avoids an overflowing product: with 100 bytes left and 4 each, a count of 30 fails
    // against 25. A `minBytesEach` of 0 skips this test.
    if (minBytesEach > 0 && std::size_t(count) > Remaining() / minBytesEach)
        Fail(std::string(what) + " " + std::to_string(count) + " is larger than the file");
    return count;
}

std::string_view ByteReader::Bytes(std::size_t count) {
    Need(count);
    std::string_view view(reinterpret_cast<const char*>(m_data.data()) + m_pos, count);
    m_pos += count;
    return view;
}

std::string_view ByteReader::String() {
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, and the top bit marks that more
    // follow: AC 02 is 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = U8();
        // The fifth byte may fill only bits 28 to 30. The mask also refuses its continuation bit,
        // so the loop ends here at the latest.
        if (shift == 28 && (byte & 0xF8) != 0) Fail("a text length beyond 2^31");
        length |= std::uint32_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > Remaining())
        Fail("a text of " + std::to_string(length) + " bytes is longer than the file");
    std::string_view text = Bytes(length);
    if (!IsValidUtf8(text)) Fail("a text that is not valid UTF-8");
    return text;
}

std::uint32_t ByteReader::Char() {
    Need(1);
    int length = SequenceLength(m_data[m_pos]);
    if (length == 0 || Remaining() < std::size_t(length))
        Fail("a character that is not valid UTF-8");
    std::uint32_t codePoint = 0;
    if (!DecodeSequence(m_data.data() + m_pos, length, codePoint))
        Fail("a character that is not valid UTF-8");
    // Moves only after a good decode, so a failure reports the character's first byte.
    m_pos += std::size_t(length);
    return codePoint;
}

}  // namespace nrbf
