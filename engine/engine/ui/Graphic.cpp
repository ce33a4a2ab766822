/*
 * Finds a graphic's rectangle and multiplies colours channel by channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Adding 127 rounds to nearest: 128 times 128 gives 16511 / 255 = 64, and 255 leaves the other
// value unchanged.
std::uint8_t MultiplyChannel(std::uint8_t a, std::uint8_t b) {
    return std::uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}
}  // namespace

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Color32 Graphic::Multiply(Color32 a, Color32 b) {
    return {MultiplyChannel(a.r, b.r), MultiplyChannel(a.g, b.g), MultiplyChannel(a.b, b.b),
            MultiplyChannel(a.a, b.a)};
}

}  // namespace engine::ui
