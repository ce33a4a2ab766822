#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// The drawing target of one frame: the SDL renderer and the output size in pixels.
struct Graphics {
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    // The picture the renderer draws into when it draws in memory (headless frames, tests):
    // passes that touch every pixel work on it directly. Nullptr for a window.
    SDL_Surface* pixels = nullptr;
};

}  // namespace engine
