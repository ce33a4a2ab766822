#include "engine/SvgSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace engine {

namespace {

constexpr float kDpi = 96.0f;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text before the root element: an XML declaration, comments, a document type.
std::optional<std::size_t> SkipProlog(std::string_view s, std::string& error) {
    std::size_t at = s.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < s.size() && IsSpace(s[at]))
            ++at;
        std::size_t end = std::string_view::npos;
        if (s.substr(at).starts_with("<?")) {
            end = s.find("?>", at);
            if (end != std::string_view::npos) end += 2;
        } else if (s.substr(at).starts_with("<!--")) {
            end = s.find("-->", at + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (s.substr(at).starts_with("<!")) {
            // A document type may hold an internal subset in brackets, with '>' inside.
            int depth = 0;
            for (std::size_t i = at + 2; i < s.size() && end == std::string_view::npos; ++i) {
                if (s[i] == '[') ++depth;
                if (s[i] == ']') --depth;
                if (s[i] == '>' && depth <= 0) end = i + 1;
            }
        } else {
            return at;
        }
        if (end == std::string_view::npos) {
            error = "the text before the <svg> element is not closed";
            return std::nullopt;
        }
        at = end;
    }
}

// The attributes of the root element, which must be <svg>; the last of a repeated name holds.
std::optional<std::map<std::string, std::string>> RootAttributes(std::string_view s,
                                                                 std::string& error) {
    std::optional<std::size_t> start = SkipProlog(s, error);
    if (!start) return std::nullopt;
    std::size_t at = *start;
    if (!s.substr(at).starts_with("<svg") ||
        (at + 4 < s.size() && !IsSpace(s[at + 4]) && s[at + 4] != '>' && s[at + 4] != '/')) {
        error = "the text does not start with an <svg> element";
        return std::nullopt;
    }
    std::map<std::string, std::string> attributes;
    at += 4;
    for (;;) {
        while (at < s.size() && IsSpace(s[at]))
            ++at;
        if (at >= s.size()) break;
        if (s[at] == '>' || s.substr(at).starts_with("/>")) return attributes;
        std::size_t nameStart = at;
        while (at < s.size() && !IsSpace(s[at]) && s[at] != '=' && s[at] != '>' && s[at] != '/')
            ++at;
        std::string name(s.substr(nameStart, at - nameStart));
        while (at < s.size() && IsSpace(s[at]))
            ++at;
        if (name.empty() || at >= s.size() || s[at] != '=') {
            error = "the <svg> element has an attribute without a value";
            return std::nullopt;
        }
        ++at;
        while (at < s.size() && IsSpace(s[at]))
            ++at;
        char quote = at < s.size() ? s[at] : '\0';
        std::size_t close = quote == '"' || quote == '\'' ? s.find(quote, at + 1) : at;
        if (close == std::string_view::npos || close == at) {
            error = "the <svg> element's attribute " + name + " has no quoted value";
            return std::nullopt;
        }
        attributes[name] = std::string(s.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    error = "the <svg> element is not closed";
    return std::nullopt;
}

// A number as the rasteriser reads one: sign, digits, fraction, and an exponent that is not
// the start of an "em" or "ex" unit. Returns where it ends.
std::size_t ReadNumber(std::string_view s, std::size_t at, float& value) {
    std::size_t start = at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        ++at;
    if (at < s.size() && s[at] == '.') ++at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        ++at;
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E') && at + 1 < s.size() && s[at + 1] != 'm' &&
        s[at + 1] != 'x') {
        std::size_t exponent = at + 1;
        if (exponent < s.size() && (s[exponent] == '+' || s[exponent] == '-')) ++exponent;
        if (exponent < s.size() && std::isdigit(static_cast<unsigned char>(s[exponent]))) {
            at = exponent;
            while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
                ++at;
        }
    }
    value = std::strtof(std::string(s.substr(start, at - start)).c_str(), nullptr);
    return at;
}

// A width or height in pixels; 0, as for the rasteriser, when it is relative to something the
// root element does not have (%, em, ex) or no number.
float LengthInPixels(std::string_view text) {
    float value = 0;
    std::string_view unit = text.substr(ReadNumber(text, 0, value));
    static const std::pair<std::string_view, float> kUnits[] = {
        {"px", 1.0f},         {"pt", kDpi / 72.0f}, {"pc", kDpi / 6.0f},
        {"mm", kDpi / 25.4f}, {"cm", kDpi / 2.54f}, {"in", kDpi},
        {"%", 0.0f},          {"em", 0.0f},         {"ex", 0.0f}};
    for (const auto& [name, scale] : kUnits)
        if (unit.starts_with(name)) return value * scale;
    return value;
}

// The view box's width and height, its third and fourth numbers, read as the rasteriser reads
// them: separators between the numbers, none before the first (" 0 0 9 9" reads 0 0 0 9), and
// the numbers after the text ends are 0.
Vector2 ViewBoxSize(std::string_view text) {
    float numbers[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4 && at < text.size(); ++i) {
        if (i > 0)
            while (at < text.size() && (IsSpace(text[at]) || text[at] == ',' || text[at] == '%'))
                ++at;
        at = ReadNumber(text, at, numbers[i]);
    }
    return {numbers[2], numbers[3]};
}

}  // namespace

SvgSize SvgSize::Read(std::string_view source) {
    SvgSize size;
    auto attributes = RootAttributes(source, size.error);
    if (!attributes) return size;
    auto find = [&](const char* name) -> const std::string* {
        auto it = attributes->find(name);
        return it == attributes->end() ? nullptr : &it->second;
    };
    Vector2 view;
    if (const std::string* box = find("viewBox")) {
        view = ViewBoxSize(*box);
        if (view.x < 0 || view.y < 0) {
            size.error = "the view box \"" + *box + "\" has a negative size";
            return size;
        }
    }
    const std::string* width = find("width");
    const std::string* height = find("height");
    float w = width ? LengthInPixels(*width) : 0;
    float h = height ? LengthInPixels(*height) : 0;
    if (w == 0) w = view.x;
    if (h == 0) h = view.y;
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) {
        size.error = "the <svg> element's size is out of range";
    } else if (w == 0 && h == 0) {
        size.error = "the <svg> element gives no size (no width, height or view box)";
    } else {
        size.pixels = {std::ceil(w), std::ceil(h)};
    }
    return size;
}

}  // namespace engine
