#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Length of a UTF-8 text in UTF-16 code units, the way the game counts name lengths:
// characters beyond U+FFFF (most emoji) count two. Invalid bytes count one each.
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of a UTF-8 text that fits `maxUnits` UTF-16 code units, never cutting
// a character in half.
std::string Utf16Truncate(std::string_view utf8, std::size_t maxUnits);

// Removes the last character (not byte) of a UTF-8 text: backspace in an input field.
void Utf8PopBack(std::string& utf8);

}  // namespace engine
