/*
 * Clears the frame in one of three ways: through SDL, as a command kept for the frame being
 * gathered, or by filling the rows at once.
 */
#include "engine/FrameClear.h"

#include <SDL.h>

#include <algorithm>

#include "engine/FrameDamage.h"

namespace engine {

void ClearFrame(SDL_Renderer* renderer, SDL_Surface* pixels, std::uint8_t r, std::uint8_t g,
                std::uint8_t b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    // Writing 32-bit values straight into memory needs four-byte pixels and no locking.
    if (!pixels || pixels->format->BytesPerPixel != 4 || SDL_MUSTLOCK(pixels) ||
        SDL_GetRenderTarget(renderer)) {
        software::DrawnBySdl(renderer);
        SDL_RenderClear(renderer);
        return;
    }
    SDL_RenderFlush(renderer);  // what SDL still holds queued lands before the clear
    const Uint32 colour = SDL_MapRGBA(pixels->format, r, g, b, 255);
    if (software::KeepClear(*pixels, colour)) return;  // gathered, cleared where it changed
    // The pitch counts bytes and may exceed four times the width, so rows advance by bytes.
    auto* row = static_cast<Uint8*>(pixels->pixels);
    for (int y = 0; y < pixels->h; ++y, row += pixels->pitch)
        std::fill_n(reinterpret_cast<Uint32*>(row), pixels->w, colour);
}

}  // namespace engine
