#include "engine/ExactCopies.h"

#include <SDL.h>

#include <algorithm>

#include "engine/SoftwareDrawing.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

std::uint64_t g_draws = 0;  // a clock of draws, to tell which sizes were used last

constexpr int kMaxSide = (1 << 20) - 1;

// Tile keys sit apart from the raster keys of their sprite (which are small sizes).
std::uint64_t TileKey(int width, int height, bool mirrored, int tile) {
    return (std::uint64_t(1) << 63) | (std::uint64_t(tile) << 41) |
           (std::uint64_t(mirrored) << 40) | (std::uint64_t(height) << 20) | std::uint64_t(width);
}

int TileCount(int width) {
    return (width + ExactCopies::kTileWidth - 1) / ExactCopies::kTileWidth;
}

}  // namespace

bool ExactCopies::Draw(SDL_Renderer* renderer, const SDL_Surface& raster,
                       const SDL_FRect& destination, const SDL_Color& tint, bool mirrored) {
    // SDL's software renderer cuts a copy's rectangle to whole pixels this way.
    const int x = int(destination.x), y = int(destination.y);
    const int width = std::min(int(destination.w), kMaxSide);
    const int height = std::min(int(destination.h), kMaxSide);
    if (width <= 0 || height <= 0) return true;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    if (x >= view.w || y >= view.h || x + width <= 0 || y + height <= 0) return true;
    Use(renderer, width, height, mirrored);
    const int firstTile = std::max(0, -x) / kTileWidth;
    const int lastTile = (std::min(width, view.w - x) - 1) / kTileWidth;
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        SDL_Texture* texture = Tile(renderer, raster, width, height, mirrored, tile);
        if (!texture) return false;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        const int left = tile * kTileWidth;
        SDL_Rect to{x + left, y, std::min(kTileWidth, width - left), height};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }
    return true;
}

void ExactCopies::Use(SDL_Renderer* renderer, int width, int height, bool mirrored) {
    ++g_draws;
    for (Size& s : m_sizes) {
        if (s.renderer == renderer && s.width == width && s.height == height &&
            s.mirrored == mirrored) {
            s.lastUse = g_draws;
            return;
        }
    }
    if (m_sizes.size() >= kKeptSizes) {
        auto oldest =
            std::min_element(m_sizes.begin(), m_sizes.end(),
                             [](const Size& a, const Size& b) { return a.lastUse < b.lastUse; });
        Forget(*oldest);
        m_sizes.erase(oldest);
    }
    m_sizes.push_back({renderer, width, height, mirrored, g_draws});
}

void ExactCopies::Forget(const Size& size) {
    for (int tile = 0; tile < TileCount(size.width); ++tile)
        TextureCache::Drop(size.renderer, m_owner,
                           TileKey(size.width, size.height, size.mirrored, tile));
}

SDL_Texture* ExactCopies::Tile(SDL_Renderer* renderer, const SDL_Surface& raster, int width,
                               int height, bool mirrored, int tile) {
    const std::uint64_t key = TileKey(width, height, mirrored, tile);
    if (SDL_Texture* texture = TextureCache::Find(renderer, m_owner, key)) return texture;
    const int left = tile * kTileWidth;
    SDL_Surface* part =
        software::Scaled(raster, width, height, left, std::min(kTileWidth, width - left), mirrored);
    SDL_Texture* texture = part ? SDL_CreateTextureFromSurface(renderer, part) : nullptr;
    SDL_FreeSurface(part);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextureCache::Store(renderer, m_owner, key, texture);
    return texture;
}

}  // namespace engine
