#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
Uint8 MultiplyChannel(Uint8 a, Uint8 b) {
    return Uint8((unsigned(a) * unsigned(b) + 127) / 255);
}
}  // namespace

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

SDL_Color Graphic::Multiply(SDL_Color a, SDL_Color b) {
    return {MultiplyChannel(a.r, b.r), MultiplyChannel(a.g, b.g), MultiplyChannel(a.b, b.b),
            MultiplyChannel(a.a, b.a)};
}

}  // namespace engine::ui
