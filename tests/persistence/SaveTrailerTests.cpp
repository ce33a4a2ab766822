// The check after every save: its CRC-32C must be the standard one, however it is computed.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "persistence/SaveTrailer.h"
#include "persistence/nrbf/FormatError.h"

namespace {

// The sum bit by bit, as the standard defines it.
std::uint32_t BitByBit(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SaveTrailer, TheSumIsTheStandardCrc32cForEveryLengthAndStart) {
    EXPECT_EQ(SaveTrailer::Crc32c(Bytes("123456789")), 0xE3069283u);  // the standard's check value
    EXPECT_EQ(SaveTrailer::Crc32cPortable(Bytes("123456789")), 0xE3069283u);
    std::mt19937 random(3);
    std::vector<std::uint8_t> data(20000);
    for (auto& byte : data)
        byte = std::uint8_t(random());
    // Lengths around the eight-byte steps and the three blocks summed together (1,536 bytes),
    // starts off their alignment, and whole saves' sizes.
    for (std::size_t start : {0u, 1u, 3u, 7u})
        for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 1535u, 1536u, 1537u,
                                   3617u, 4993u, 9364u, 19993u}) {
            auto bytes = std::span<const std::uint8_t>(data).subspan(start, length);
            const std::uint32_t expected = BitByBit(bytes);
            EXPECT_EQ(SaveTrailer::Crc32c(bytes), expected) << start << "+" << length;
            EXPECT_EQ(SaveTrailer::Crc32cPortable(bytes), expected) << start << "+" << length;
        }
}

TEST(SaveTrailer, AStreamWithOneByteChangedFailsItsCheck) {
    std::vector<std::uint8_t> file(300, 7);
    const SaveTrailer::Bytes trailer = SaveTrailer::For(file);
    file.insert(file.end(), trailer.begin(), trailer.end());
    EXPECT_EQ(SaveTrailer::Stream(file).size(), 300u);
    file[123] ^= 0x10;
    EXPECT_THROW(SaveTrailer::Stream(file), nrbf::FormatError);
}

}  // namespace
