#pragma once
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Clears the whole frame to one opaque colour (bytes), as SDL_RenderClear does: the viewport
// and the clip rectangle do not limit it. A frame drawn in memory (`pixels`, the renderer's own
// target) is filled by hand: SDL's software fill takes eight times as long as a plain one,
// half a millisecond at 540x960. Anything else (a graphics card, a texture as the target) is
// cleared by SDL. For the engine's drawing code only.
void ClearFrame(SDL_Renderer* renderer, SDL_Surface* pixels, std::uint8_t r, std::uint8_t g,
                std::uint8_t b);

}  // namespace engine
