/*
 * Builds the three emoji constants during static initialisation: hexadecimal text becomes UTF-16
 * units, which are then written out as UTF-8 bytes, so the source itself stays plain ASCII.
 */
#include "core/GameConfigRepo.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace {

// Joins UTF-16 code units written as hexadecimal text into one UTF-8 string, pairing
// surrogates into their code point.
std::string FromUtf16Hex(std::initializer_list<std::string_view> units) {
    std::u16string utf16;
    for (std::string_view hex : units) {
        std::uint32_t v = 0;
        // Setting bit 0x20 folds upper-case letters to lower case, so 'D' and 'd' both give 13;
        // characters up to '9' are taken as digits.
        for (char c : hex)
            v = v * 16 + std::uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        utf16.push_back(char16_t(v));
    }
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t cp = utf16[i];
        // For D83C DF54: 0x3C shifted left by 10 is 0xF000, plus 0x354, plus 0x10000, gives
        // 0x1F354. The bound on i + 1 keeps the ++i inside the string.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size())
            cp = 0x10000 + ((cp - 0xD800) << 10) + (std::uint32_t(utf16[++i]) - 0xDC00);
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace

const std::string GameConfigRepo::EMOJI_BURGER = FromUtf16Hex({"D83C", "DF54"});
const std::string GameConfigRepo::EMOJI_BATH = FromUtf16Hex({"D83D", "DEC1"});
const std::string GameConfigRepo::EMOJI_BALL = FromUtf16Hex({"26BE"});
