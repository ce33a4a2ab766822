#include "persistence/SaveTrailer.h"

#include <algorithm>
#include <string>

#include "persistence/nrbf/FormatError.h"

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'Q', 'u', 'i', 'l', 'l', 'o', 'C', '1'};

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;  // Castagnoli, reflected
        table[i] = crc;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(at[i]) << (8 * i);
    return value;
}

}  // namespace

std::uint32_t SaveTrailer::Crc32c(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes)
        crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

SaveTrailer::Bytes SaveTrailer::For(std::span<const std::uint8_t> stream) {
    Bytes trailer{};
    std::copy(kMagic.begin(), kMagic.end(), trailer.begin());
    PutU32(trailer.data() + 8, std::uint32_t(stream.size()));
    PutU32(trailer.data() + 12, Crc32c(stream));
    return trailer;
}

std::span<const std::uint8_t> SaveTrailer::Stream(std::span<const std::uint8_t> file) {
    if (file.size() < kSize) return file;
    const std::uint8_t* trailer = file.data() + file.size() - kSize;
    if (!std::equal(kMagic.begin(), kMagic.end(), trailer)) return file;
    const std::span<const std::uint8_t> stream = file.first(file.size() - kSize);
    if (GetU32(trailer + 8) != stream.size())
        throw nrbf::FormatError("the save's check says " + std::to_string(GetU32(trailer + 8)) +
                                " bytes, the file holds " + std::to_string(stream.size()) +
                                ": a torn or mixed file");
    if (GetU32(trailer + 12) != Crc32c(stream))
        throw nrbf::FormatError("the save's check sum does not match: a torn or mixed file");
    return stream;
}
