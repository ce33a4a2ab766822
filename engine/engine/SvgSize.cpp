#include "engine/SvgSize.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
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
// `span`, when asked, is where the element starts ("<svg") and where its attributes end (at its
// '>' or "/>").
std::optional<std::map<std::string, std::string>> RootAttributes(
    std::string_view s, std::string& error, std::pair<std::size_t, std::size_t>* span = nullptr) {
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
        if (s[at] == '>' || s.substr(at).starts_with("/>")) {
            if (span) *span = {*start, at};
            return attributes;
        }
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

// The view box's four numbers (left, top, width, height) read as the rasteriser reads them:
// separators between the numbers, none before the first (" 0 0 9 9" reads 0 0 0 9), and the
// numbers after the text ends are 0.
std::array<float, 4> ViewBox(std::string_view text) {
    std::array<float, 4> numbers{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 4 && at < text.size(); ++i) {
        if (i > 0)
            while (at < text.size() && (IsSpace(text[at]) || text[at] == ',' || text[at] == '%'))
                ++at;
        at = ReadNumber(text, at, numbers[i]);
    }
    return numbers;
}

Vector2 ViewBoxSize(std::string_view text) {
    std::array<float, 4> box = ViewBox(text);
    return {box[2], box[3]};
}

const std::string* Find(const std::map<std::string, std::string>& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// A float written so that reading it back gives the same float.
std::string Exactly(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", float(value));
    return text;
}

// The root element's geometry as the rasteriser holds it: the picture's size in pixels and the
// view box mapped onto it, each axis by its own scale.
struct Geometry {
    float width = 0, height = 0;
    std::array<float, 4> box{};
    float scaleX = 0, scaleY = 0;
};

// Only a geometry the rasteriser maps without a shift (no bars, no size left to the drawing)
// can be cut into columns exactly.
std::optional<Geometry> ExactGeometry(const std::map<std::string, std::string>& attributes) {
    Geometry g;
    const std::string* width = Find(attributes, "width");
    const std::string* height = Find(attributes, "height");
    g.width = width ? LengthInPixels(*width) : 0;
    g.height = height ? LengthInPixels(*height) : 0;
    if (const std::string* box = Find(attributes, "viewBox")) {
        g.box = ViewBox(*box);
        if (g.box[2] <= 0 || g.box[3] <= 0) return std::nullopt;
        if (g.width == 0) g.width = g.box[2];
        if (g.height == 0) g.height = g.box[3];
    } else {
        g.box = {0, 0, g.width, g.height};
    }
    if (!(g.width > 0 && g.height > 0 && std::isfinite(g.width) && std::isfinite(g.height)))
        return std::nullopt;
    g.scaleX = g.width / g.box[2];
    g.scaleY = g.height / g.box[3];
    const std::string* aspect = Find(attributes, "preserveAspectRatio");
    bool stretched = aspect && aspect->find("none") != std::string::npos;
    if (!stretched && g.scaleX != g.scaleY) return std::nullopt;
    return g;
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

std::optional<SvgSize::RasterSize> SvgSize::RasterAt(std::string_view source, int rasterWidth) {
    std::string error;
    auto attributes = RootAttributes(source, error);
    if (!attributes || rasterWidth <= 0) return std::nullopt;
    std::optional<Geometry> g = ExactGeometry(*attributes);
    if (!g) return std::nullopt;
    const float scale = float(rasterWidth) / g->width;
    return RasterSize{int(std::ceil(g->width * scale)), int(std::ceil(g->height * scale))};
}

std::optional<SvgSize::Part> SvgSize::Columns(std::string_view source, int rasterWidth, int first,
                                              int count) {
    std::string error;
    std::pair<std::size_t, std::size_t> span;
    auto attributes = RootAttributes(source, error, &span);
    if (!attributes || rasterWidth <= 0 || count <= 0 || first < 0) return std::nullopt;
    std::optional<Geometry> g = ExactGeometry(*attributes);
    if (!g) return std::nullopt;
    // The rasteriser scales the picture by the width asked over its own, and sizes its raster
    // by rounding up: the part keeps that scale, its view box starting `first` pixels in.
    const float scale = float(rasterWidth) / g->width;
    const double width = double(count) / double(scale);
    const double left = double(g->box[0]) + double(first) / (double(scale) * double(g->scaleX));
    std::string root = "<svg";
    for (const auto& [name, value] : *attributes) {
        if (name == "width" || name == "height" || name == "viewBox" ||
            name == "preserveAspectRatio")
            continue;
        const char quote = value.find('"') == std::string::npos ? '"' : '\'';
        root += " " + name + "=" + quote + value + quote;
    }
    root += " width=\"" + Exactly(width) + "\" height=\"" + Exactly(g->height) + "\" viewBox=\"" +
            Exactly(left) + " " + Exactly(g->box[1]) + " " + Exactly(width / double(g->scaleX)) +
            " " + Exactly(g->box[3]) + "\" preserveAspectRatio=\"none\"";
    Part part;
    part.source.reserve(source.size() + 64);
    part.source.append(source.substr(0, span.first))
        .append(root)
        .append(source.substr(span.second));
    part.rasterWidth = int(std::ceil(g->width * scale));
    part.rasterHeight = int(std::ceil(g->height * scale));
    return part;
}

}  // namespace engine
