/*
 * Scans the format once from left to right, copying either a placeholder's value or a single
 * character at each step.
 */
#include "core/TextFormat.h"

#include <cctype>

std::string FormatText(std::string_view format, const std::vector<std::string_view>& args) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        std::size_t close = format[i] == '{' ? format.find('}', i + 1) : std::string_view::npos;
        std::string_view digits = close == std::string_view::npos
                                      ? std::string_view{}
                                      : format.substr(i + 1, close - i - 1);
        // At most three digits keeps the index below 1000, so it can't overflow; "{0000}" stays
        // plain text.
        bool number = !digits.empty() && digits.size() <= 3;
        for (char c : digits)
            number = number && std::isdigit(static_cast<unsigned char>(c));
        std::size_t index = 0;
        for (char c : number ? digits : std::string_view{})
            index = index * 10 + std::size_t(c - '0');
        if (number && index < args.size()) {
            text += args[index];
            i = close + 1;
        } else {
            // Only one character is copied, so a placeholder right after a stray brace is still
            // found: "{{0}" with the value "a" gives "{a".
            text += format[i++];
        }
    }
    return text;
}
