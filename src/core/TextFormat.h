#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Fills a text's numbered placeholders ("{0}", "{1}", ...) from the values, in one pass over
// the text: a value is never read again, so a pet named "Tom {2}" stays so. A placeholder with
// no value, and braces around anything but a number, are left as they are.
std::string FormatText(std::string_view format, const std::vector<std::string_view>& values);
inline std::string FormatText(std::string_view format,
                              std::initializer_list<std::string_view> values) {
    return FormatText(format, std::vector<std::string_view>(values));
}
