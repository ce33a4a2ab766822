/*
 * Pairs an SDL surface with a software renderer that draws into its pixels. Pictures can be read
 * back one pixel at a time through the renderer or saved from the surface. When creation fails,
 * the object stays usable but does nothing: Clear returns, PixelAt gives zeros and SavePng gives
 * false.
 */
#include "engine/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Compositor.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) : m_width(width), m_height(height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (!m_renderer) {
        Log::Error(std::string("Cannot create an off-screen picture: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    software::AttachFrame(m_renderer, m_surface);  // pictures are drawn into it by hand
}

// The order matters: the frame is detached and the cached textures are forgotten while the
// renderer still exists, and the surface goes last because the renderer draws into it.
OffscreenRenderer::~OffscreenRenderer() {
    if (m_renderer) {
        software::AttachFrame(m_renderer, nullptr);
        TextureCache::ForgetRenderer(m_renderer);
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::Clear(const Color& color) {
    if (!m_renderer) return;
    SDL_SetRenderDrawColor(m_renderer, Color::ToByte(color.r), Color::ToByte(color.g),
                           Color::ToByte(color.b), Color::ToByte(color.a));
    SDL_RenderClear(m_renderer);
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
    Uint8 rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (m_renderer) SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!m_renderer) return false;
    // SDL may hold back queued drawing. The PNG is written straight from the surface, so without
    // the flush it could miss the latest draws.
    SDL_RenderFlush(m_renderer);
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        Log::Error("Cannot write the picture " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
