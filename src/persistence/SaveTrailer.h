#pragma once
#include <array>
#include <cstdint>
#include <span>

// The check the game writes after each save's stream: a magic, the stream's length and its
// CRC-32C, 16 bytes in all. A file torn by a power cut, or mixed from two saves, fails it.
// .NET readers stop at the stream's last record and never see it, so the files stay theirs.
// A file without it (written by another program) is taken as the stream alone.
class SaveTrailer {
public:
    static constexpr std::size_t kSize = 16;
    using Bytes = std::array<std::uint8_t, kSize>;

    // The trailer of `stream`.
    static Bytes For(std::span<const std::uint8_t> stream);
    // The stream of a save file: the file without its trailer, or the whole file when it has
    // none. Throws nrbf::FormatError when the trailer does not match the stream.
    static std::span<const std::uint8_t> Stream(std::span<const std::uint8_t> file);

    static std::uint32_t Crc32c(std::span<const std::uint8_t> bytes);
    // The same sum without the processor's own instruction, as machines without one make it.
    static std::uint32_t Crc32cPortable(std::span<const std::uint8_t> bytes);
};
