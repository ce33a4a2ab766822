/*
 * Walks UTF-8 text one character at a time to count or cut it in UTF-16 units. Both walks step
 * with NextChar, so a length and a cut agree on malformed text too.
 */
#include "engine/Utf16.h"

namespace engine {

namespace {
// Bytes of the UTF-8 sequence at `i` and its UTF-16 length; malformed bytes are one unit each.
void NextChar(std::string_view s, std::size_t i, std::size_t& bytes, std::size_t& units) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray continuation
    // byte matches nothing and gives 0.
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xE  ? 3
                    : (c >> 3) == 0x1E ? 4
                                       : 0;
    if (n == 0 || i + n > s.size()) {
        bytes = units = 1;
        return;
    }
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            bytes = units = 1;
            return;
        }
    bytes = n;
    units = n == 4 ? 2 : 1;
}
}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t bytes, units;
        NextChar(utf8, i, bytes, units);
        i += bytes;
        total += units;
    }
    return total;
}

std::string Utf16Truncate(std::string_view utf8, std::size_t maxUnits) {
    std::size_t total = 0, i = 0;
    while (i < utf8.size()) {
        std::size_t bytes, units;
        NextChar(utf8, i, bytes, units);
        // With a limit of 2, "a" and an emoji would need 1 + 2 units, so only "a" is kept.
        if (total + units > maxUnits) break;
        total += units;
        i += bytes;
    }
    return std::string(utf8.substr(0, i));
}

void Utf8PopBack(std::string& utf8) {
    while (!utf8.empty()) {
        unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        // Continuation bytes (10xxxxxx) are dropped until a byte that starts a character has gone
        // as well.
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace engine
