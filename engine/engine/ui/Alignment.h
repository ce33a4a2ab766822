#pragma once

namespace engine::ui {

// Where content sits across the width of its rectangle.
enum class HorizontalAlign { Left, Center, Right };
// Where content sits across the height of its rectangle.
enum class VerticalAlign { Top, Middle, Bottom };

// Share of the free space left before the content: 0, one half or all of it.
constexpr float AlignShare(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Center ? 0.5f : 1.0f;
}
constexpr float AlignShare(VerticalAlign a) {
    return a == VerticalAlign::Top ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace engine::ui
