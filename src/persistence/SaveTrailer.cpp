#include "persistence/SaveTrailer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

#include "persistence/nrbf/FormatError.h"

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'Q', 'u', 'i', 'l', 'l', 'o', 'C', '1'};

// CRC-32C (Castagnoli, reflected) eight bytes at a time: table k gives the CRC of a byte
// followed by k zero bytes.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr Tables MakeTables() {
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
        t[0][i] = crc;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr Tables kTables = MakeTables();

std::uint32_t Bytewise(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    for (; n > 0; --n, ++p)
        crc = kTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint32_t SliceBy8(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    if constexpr (std::endian::native != std::endian::little) return Bytewise(crc, p, n);
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        word ^= crc;
        crc = kTables[7][word & 0xFF] ^ kTables[6][(word >> 8) & 0xFF] ^
              kTables[5][(word >> 16) & 0xFF] ^ kTables[4][(word >> 24) & 0xFF] ^
              kTables[3][(word >> 32) & 0xFF] ^ kTables[2][(word >> 40) & 0xFF] ^
              kTables[1][(word >> 48) & 0xFF] ^ kTables[0][word >> 56];
    }
    return Bytewise(crc, p, n);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The processor's own CRC-32C instruction (SSE 4.2), where it has one. Each instruction waits
// for the one before, so a long stream is summed as three blocks at once, whose sums are then
// joined: the sum is linear in the running state, so the state after a block starting from s
// is Shift(s) (the state after as many zero bytes) xor the block's sum from 0.
constexpr std::size_t kBlock = 512;  // bytes of each of the three blocks summed together

__attribute__((target("sse4.2"))) std::uint32_t OverZeros(std::uint32_t crc) {
    for (std::size_t i = 0; i < kBlock / 8; ++i)
        crc = std::uint32_t(_mm_crc32_u64(crc, 0));
    return crc;
}

// Shift as four tables, one for each byte of the state, made once.
struct ShiftTables {
    std::array<std::array<std::uint32_t, 256>, 4> byByte;
    ShiftTables() {
        for (std::size_t k = 0; k < 4; ++k)
            for (std::uint32_t v = 0; v < 256; ++v)
                byByte[k][v] = OverZeros(v << (8 * k));
    }
    std::uint32_t Shift(std::uint32_t crc) const {
        return byByte[0][crc & 0xFF] ^ byByte[1][(crc >> 8) & 0xFF] ^
               byByte[2][(crc >> 16) & 0xFF] ^ byByte[3][crc >> 24];
    }
};

__attribute__((target("sse4.2"))) std::uint32_t Instruction(std::uint32_t crc,
                                                            const std::uint8_t* p, std::size_t n) {
    if (n >= 3 * kBlock) {
        static const ShiftTables tables;
        for (; n >= 3 * kBlock; n -= 3 * kBlock, p += 3 * kBlock) {
            std::uint64_t a = crc, b = 0, c = 0;
            for (std::size_t i = 0; i < kBlock; i += 8) {
                std::uint64_t wa, wb, wc;
                std::memcpy(&wa, p + i, 8);
                std::memcpy(&wb, p + kBlock + i, 8);
                std::memcpy(&wc, p + 2 * kBlock + i, 8);
                a = _mm_crc32_u64(a, wa);
                b = _mm_crc32_u64(b, wb);
                c = _mm_crc32_u64(c, wc);
            }
            crc =
                tables.Shift(tables.Shift(std::uint32_t(a)) ^ std::uint32_t(b)) ^ std::uint32_t(c);
        }
    }
    std::uint64_t wide = crc;
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        wide = _mm_crc32_u64(wide, word);
    }
    crc = std::uint32_t(wide);
    for (; n > 0; --n, ++p)
        crc = _mm_crc32_u8(crc, *p);
    return crc;
}
const bool kHasInstruction = __builtin_cpu_supports("sse4.2");
#endif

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
    // Every save is checked when written: the fastest way the machine has (same sums).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (kHasInstruction) return Instruction(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
#endif
    return SliceBy8(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
}

std::uint32_t SaveTrailer::Crc32cPortable(std::span<const std::uint8_t> bytes) {
    return SliceBy8(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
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
