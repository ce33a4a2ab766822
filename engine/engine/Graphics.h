#pragma once

struct SDL_Renderer;

namespace engine {

// The drawing target of one frame: the SDL renderer and the output size in pixels.
struct Graphics {
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace engine
