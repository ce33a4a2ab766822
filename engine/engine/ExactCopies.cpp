#include "engine/ExactCopies.h"

#include <SDL.h>

#include <algorithm>

#include "engine/SoftwareDrawing.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

std::uint64_t g_draws = 0;  // a clock of draws, to tell which sizes were used last
std::size_t g_bytes = 0;    // of every picture's copies

constexpr int kMaxSide = (1 << 20) - 1;

// Tile keys sit apart from the raster keys of their sprite (which are small sizes).
std::uint64_t TileKey(int width, int height, bool mirrored, int tile) {
    return (std::uint64_t(1) << 63) | (std::uint64_t(tile) << 41) |
           (std::uint64_t(mirrored) << 40) | (std::uint64_t(height) << 20) | std::uint64_t(width);
}

int TileCount(int width) {
    return (width + ExactCopies::kTileWidth - 1) / ExactCopies::kTileWidth;
}

bool Opaque(const SDL_Surface& rgba32) {
    for (int y = 0; y < rgba32.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba32.pixels) + y * rgba32.pitch;
        for (int x = 0; x < rgba32.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Every picture's copies, to find the oldest when the budget is spent.
std::vector<ExactCopies*>& All() {
    static std::vector<ExactCopies*> all;
    return all;
}

}  // namespace

ExactCopies::ExactCopies(const void* owner) : m_owner(owner) {
    All().push_back(this);
}

ExactCopies::~ExactCopies() {
    for (const Size& s : m_sizes)
        g_bytes -= s.bytes;
    std::erase(All(), this);
}

std::size_t ExactCopies::BytesKept() {
    return g_bytes;
}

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
    Size& size = Use(renderer, width, height, mirrored);
    const int firstTile = std::max(0, -x) / kTileWidth;
    const int lastTile = (std::min(width, view.w - x) - 1) / kTileWidth;
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        SDL_Texture* texture = Tile(raster, size, tile);
        if (!texture) return false;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // An opaque tile (the wall, the floor) is copied straight over what is below, unless it
        // is drawn see-through: no blending of a whole screen of pixels.
        const bool straight = size.opaqueTiles[std::size_t(tile)] && tint.a == 255;
        SDL_SetTextureBlendMode(texture, straight ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int left = tile * kTileWidth;
        SDL_Rect to{x + left, y, std::min(kTileWidth, width - left), height};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }
    KeepWithinBudget(this);
    return true;
}

ExactCopies::Size& ExactCopies::Use(SDL_Renderer* renderer, int width, int height, bool mirrored) {
    ++g_draws;
    for (Size& s : m_sizes) {
        if (s.renderer == renderer && s.width == width && s.height == height &&
            s.mirrored == mirrored) {
            s.lastUse = g_draws;
            return s;
        }
    }
    if (m_sizes.size() >= kKeptSizes) ForgetOldest();
    return m_sizes.emplace_back(Size{renderer, width, height, mirrored, g_draws, 0,
                                     std::vector<bool>(std::size_t(TileCount(width)))});
}

void ExactCopies::Forget(const Size& size) {
    for (int tile = 0; tile < TileCount(size.width); ++tile)
        TextureCache::Drop(size.renderer, m_owner,
                           TileKey(size.width, size.height, size.mirrored, tile));
    g_bytes -= size.bytes;
}

void ExactCopies::ForgetOldest() {
    auto oldest =
        std::min_element(m_sizes.begin(), m_sizes.end(),
                         [](const Size& a, const Size& b) { return a.lastUse < b.lastUse; });
    if (oldest == m_sizes.end()) return;
    Forget(*oldest);
    m_sizes.erase(oldest);
}

// Over budget, the copies drawn longest ago go first, whichever picture they belong to; the
// picture being drawn keeps the copy it has just drawn.
void ExactCopies::KeepWithinBudget(const ExactCopies* drawing) {
    while (g_bytes > kBudget) {
        ExactCopies* owner = nullptr;
        std::uint64_t oldest = g_draws;
        for (ExactCopies* copies : All())
            for (const Size& s : copies->m_sizes)
                if (s.lastUse < oldest && s.bytes > 0) {
                    oldest = s.lastUse;
                    owner = copies;
                }
        if (!owner || (owner == drawing && owner->m_sizes.size() <= 1)) return;
        owner->ForgetOldest();
    }
}

SDL_Texture* ExactCopies::Tile(const SDL_Surface& raster, Size& size, int tile) {
    const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
    if (SDL_Texture* texture = TextureCache::Find(size.renderer, m_owner, key)) return texture;
    const int left = tile * kTileWidth;
    const int columns = std::min(kTileWidth, size.width - left);
    SDL_Surface* part =
        software::Scaled(raster, size.width, size.height, left, columns, size.mirrored);
    SDL_Texture* texture = part ? SDL_CreateTextureFromSurface(size.renderer, part) : nullptr;
    const bool opaque = part && Opaque(*part);
    SDL_FreeSurface(part);
    if (!texture) return nullptr;
    size.opaqueTiles[std::size_t(tile)] = opaque;
    TextureCache::Store(size.renderer, m_owner, key, texture);
    const std::size_t bytes = std::size_t(columns) * std::size_t(size.height) * 4;
    size.bytes += bytes;
    g_bytes += bytes;
    return texture;
}

}  // namespace engine
