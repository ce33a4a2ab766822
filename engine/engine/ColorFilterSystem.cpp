/*
 * Multiplies the finished frame by the product of the active filters' colours. The light pass may
 * have tinted most of the frame already and says so through TintedWhileLit; Render then tints just
 * the spans left over. Otherwise Render covers the whole frame, by hand when its pixels are in
 * memory and with an SDL fill when that is not possible.
 */
#include "engine/ColorFilterSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ColorFilter.h"
#include "engine/FrameDamage.h"
#include "engine/Graphics.h"
#include "engine/SoftwareDrawing.h"
#include "engine/Time.h"

namespace engine {

void ColorFilterSystem::Add(ColorFilter* filter) {
    // A filter listed twice would have its colour multiplied in twice.
    if (std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end())
        m_filters.push_back(filter);
}

void ColorFilterSystem::Remove(ColorFilter* filter) {
    std::erase(m_filters, filter);
}

Color ColorFilterSystem::CombinedColor() const {
    Color combined = Color::White();
    for (const ColorFilter* f : m_filters)
        if (f->isActiveAndEnabled()) combined = combined * f->color;
    return combined;
}

bool ColorFilterSystem::FrameColour(std::array<std::uint8_t, 3>& colour) const {
    Color c = CombinedColor();
    // Alpha plays no part, and channels above 1 count as 1. For example, (0.5, 0.5, 1) gives the
    // bytes 128, 128, 255.
    if (c.r >= 1 && c.g >= 1 && c.b >= 1) return false;
    colour = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b)};
    return true;
}

void ColorFilterSystem::TintedWhileLit(const SDL_Surface& pixels,
                                       const std::array<std::uint8_t, 3>& colour,
                                       const software::CoveredSpans& left) {
    m_tinted.pixels = &pixels;
    m_tinted.frame = Time::frameCount;
    m_tinted.colour = colour;
    m_tinted.left = left;
}

void ColorFilterSystem::Render(Scene& /*scene*/, Graphics& graphics) {
    // The light pass's note holds only for the same surface in the same frame; a stale one would
    // leave most of this picture untinted.
    const bool tintedWhileLit =
        m_tinted.pixels && m_tinted.pixels == graphics.pixels && m_tinted.frame == Time::frameCount;
    // Resets just the pointer, so the note serves one Render while its colour and spans can still
    // be read below.
    ForgetTintedWhileLit();
    if (tintedWhileLit) {
        // The rest of the frame has its tint already: the same colour goes over the rest.
        SDL_RenderFlush(graphics.renderer);
        const auto& c = m_tinted.colour;
        software::MultiplyByColour(*graphics.pixels, c[0], c[1], c[2], m_tinted.left);
        ++m_framesTintedWhileLit;
        return;
    }
    std::array<std::uint8_t, 3> colour;
    if (!graphics.renderer || !FrameColour(colour)) return;
    // A frame in memory is tinted by hand in one pass; SDL's own fill decodes every pixel.
    if (graphics.pixels && !SDL_GetRenderTarget(graphics.renderer)) {
        // SDL queues its drawing: what is pending must reach the pixels first, or it would land on
        // top untinted.
        SDL_RenderFlush(graphics.renderer);
        // When this returns false, the SDL fill below does the tinting instead.
        if (software::MultiplyByColour(*graphics.pixels, colour[0], colour[1], colour[2])) return;
    }
    SDL_BlendMode previous;
    // Kept so that later drawing finds its blend mode as it was; the draw colour is not restored.
    SDL_GetRenderDrawBlendMode(graphics.renderer, &previous);
    // MOD blending: every pixel becomes pixel x colour.
    SDL_SetRenderDrawBlendMode(graphics.renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(graphics.renderer, colour[0], colour[1], colour[2], 255);
    software::DrawnBySdl(graphics.renderer);
    SDL_RenderFillRect(graphics.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(graphics.renderer, previous);
}

}  // namespace engine
