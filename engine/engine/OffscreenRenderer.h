#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Graphics.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A picture in memory with a software renderer that draws into it, for headless frames,
// tests and benchmarks. Destroying it drops the textures made for its renderer.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when SDL could not make the surface or the renderer (the error is logged).
    bool valid() const { return m_renderer != nullptr; }
    SDL_Renderer* renderer() const { return m_renderer; }
    // The frame target as scene systems draw onto it.
    Graphics graphics() const { return {m_renderer, m_width, m_height, m_surface}; }

    // Fills the whole picture with one colour.
    void Clear(const Color& color);
    // The colour of one pixel as drawn so far (flushes pending drawing).
    Color PixelAt(int x, int y) const;
    // Writes the picture as a PNG; false (and an error line) on failure.
    bool SavePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace engine
