#include "engine/ColorFilterSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ColorFilter.h"
#include "engine/FrameDamage.h"
#include "engine/Graphics.h"
#include "engine/SoftwareDrawing.h"

namespace engine {

void ColorFilterSystem::Add(ColorFilter* filter) {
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

void ColorFilterSystem::Render(Scene& /*scene*/, Graphics& graphics) {
    Color c = CombinedColor();
    if (!graphics.renderer || (c.r >= 1 && c.g >= 1 && c.b >= 1)) return;
    // A frame in memory is tinted by hand in one pass; SDL's own fill decodes every pixel.
    if (graphics.pixels && !SDL_GetRenderTarget(graphics.renderer)) {
        SDL_RenderFlush(graphics.renderer);
        if (software::MultiplyByColour(*graphics.pixels, Color::ToByte(c.r), Color::ToByte(c.g),
                                       Color::ToByte(c.b)))
            return;
    }
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(graphics.renderer, &previous);
    // MOD blending: every pixel becomes pixel x colour.
    SDL_SetRenderDrawBlendMode(graphics.renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(graphics.renderer, Color::ToByte(c.r), Color::ToByte(c.g),
                           Color::ToByte(c.b), 255);
    software::DrawnBySdl(graphics.renderer);
    SDL_RenderFillRect(graphics.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(graphics.renderer, previous);
}

}  // namespace engine
