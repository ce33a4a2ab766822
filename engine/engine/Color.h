#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// A colour with straight alpha, each channel 0..1: sprite tints, lights, the colour filter.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Channel by channel, as a tint or a filter applies.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    // A channel as the 0..255 byte SDL draws with.
    static std::uint8_t ToByte(float channel) {
        return std::uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A colour as four bytes (0..255, straight alpha), as the interface's graphics are drawn.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
