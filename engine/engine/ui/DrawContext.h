#pragma once
#include <SDL.h>

namespace engine::ui {

class Canvas;

// What a graphic needs to draw itself: the target, the canvas (scale, fonts, clipping) and
// the element's rectangle in screen pixels.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Canvas& canvas;
    SDL_FRect rect{};
};

}  // namespace engine::ui
