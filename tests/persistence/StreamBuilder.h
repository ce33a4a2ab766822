/*
 * Appends to one public byte vector, with the record writers built from the small ones for bytes,
 * integers and text. Each call returns the builder, so a stream reads as a chain: Header, Library,
 * the records, End. Ids, counts and order are not checked, so a test can also build streams a
 * reader must refuse.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Hand-made streams of the binary format, record by record, for the reader's tests.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Lowest byte first. The shift is done unsigned, so -1 becomes FF FF FF FF.
    StreamBuilder& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            U8(std::uint8_t(std::uint32_t(value) >> (8 * i)));
        return *this;
    }
    StreamBuilder& F64(double value) {
        auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            U8(std::uint8_t(bits >> (8 * i)));
        return *this;
    }
    // The length goes first, seven bits to a byte, lowest first, with the top bit set while more
    // follow: 300 gives AC 02.
    StreamBuilder& Str(std::string_view text) {
        std::uint32_t length = std::uint32_t(text.size());
        while (length >= 0x80) {
            U8(std::uint8_t(length | 0x80));
            length >>= 7;
        }
        U8(std::uint8_t(length));
        for (char c : text)
            U8(std::uint8_t(c));
        return *this;
    }
    StreamBuilder& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id = 2,
                           std::string_view name = "Elsewhere, Version=1.2.3.4") {
        return U8(12).I32(id).Str(name);
    }
    StreamBuilder& End() { return U8(11); }
    // ClassInfo: id, name, member names.
    StreamBuilder& ClassInfo(std::int32_t id, std::string_view name,
                             std::initializer_list<std::string_view> members) {
        // The record's leading byte and whatever follows the member names are left to the caller.
        I32(id).Str(name).I32(std::int32_t(members.size()));
        for (std::string_view member : members)
            Str(member);
        return *this;
    }
    StreamBuilder& String(std::int32_t id, std::string_view text) {
        return U8(6).I32(id).Str(text);
    }
    StreamBuilder& Ref(std::int32_t id) { return U8(9).I32(id); }
    StreamBuilder& Null() { return U8(10); }
    StreamBuilder& TypedInt32(std::int32_t value) { return U8(8).U8(8).I32(value); }
    StreamBuilder& TypedDouble(double value) { return U8(8).U8(6).F64(value); }

    std::vector<std::uint8_t> bytes;
};
