#include "engine/ExactCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Compositor.h"
#include "engine/RasterSource.h"
#include "engine/SoftwareDrawing.h"
#include "engine/TextureCache.h"
#include "engine/Time.h"

namespace engine {

namespace {

std::uint64_t g_draws = 0;  // a clock of draws, to tell which sizes were used last
std::size_t g_bytes = 0;    // of every picture's copies

// Frames seen drawing, counted on even when the game's frame count starts again with a scene.
long Frames() {
    static long frames = 0, lastSeen = -1;
    if (Time::frameCount != lastSeen) {
        lastSeen = Time::frameCount;
        ++frames;
    }
    return frames;
}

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

// Every picture's copies, to find the oldest when the budget is spent. Pictures held in other
// static caches may go at exit after this list: the flag (constant-initialised, never
// destroyed) tells them it is gone.
bool g_listAlive = false;
struct List {
    std::vector<ExactCopies*> copies;
    List() { g_listAlive = true; }
    ~List() { g_listAlive = false; }
};

std::vector<ExactCopies*>& All() {
    static List list;
    return list.copies;
}

}  // namespace

ExactCopies::ExactCopies(const void* owner) : m_owner(owner) {
    All().push_back(this);
}

ExactCopies::~ExactCopies() {
    for (const Size& s : m_sizes)
        g_bytes -= s.bytes;
    if (g_listAlive) std::erase(All(), this);
}

std::size_t ExactCopies::BytesKept() {
    return g_bytes;
}

ExactCopies::Result ExactCopies::Draw(SDL_Renderer* renderer, RasterSource& raster,
                                      const SDL_FRect& destination, const SDL_Color& tint,
                                      bool mirrored) {
    // SDL's software renderer cuts a copy's rectangle to whole pixels this way.
    const int x = int(destination.x), y = int(destination.y);
    const int width = std::min(int(destination.w), kMaxSide);
    const int height = std::min(int(destination.h), kMaxSide);
    if (width <= 0 || height <= 0) return Result::Drawn;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    if (x >= view.w || y >= view.h || x + width <= 0 || y + height <= 0) return Result::Drawn;
    const int shown = std::min(width, view.w - x) - std::max(0, -x);
    Size* size = Use(renderer, width, height, mirrored,
                     std::size_t(std::min(width, shown + kTileWidth)) * std::size_t(height) * 4);
    if (!size) return Result::NoRoom;
    const int firstTile = std::max(0, -x) / kTileWidth;
    const int lastTile = (std::min(size->width, view.w - x) - 1) / kTileWidth;
    software::Frame frame;
    const bool byHand = software::FrameFor(renderer, frame);
    const RasterPart part =
        ColumnsFor(raster, *size, firstTile, lastTile, byHand ? &frame : nullptr);
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        if (byHand) {
            const software::Picture* picture = TilePicture(raster, part, *size, tile, frame);
            if (!picture) return Result::Failed;
            software::Draw(frame, *picture, x + tile * kTileWidth, y,
                           {tint.r, tint.g, tint.b, tint.a});
            continue;
        }
        SDL_Texture* texture = Tile(raster, part, *size, tile);
        if (!texture) return Result::Failed;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // An opaque tile (the wall, the floor) is copied straight over what is below, unless it
        // is drawn see-through: no blending of a whole screen of pixels.
        const bool straight = size->opaqueTiles[std::size_t(tile)] && tint.a == 255;
        SDL_SetTextureBlendMode(texture, straight ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int left = tile * kTileWidth;
        SDL_Rect to{x + left, y, std::min(kTileWidth, size->width - left), size->height};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }
    return Result::Drawn;
}

ExactCopies::Size* ExactCopies::UseWhole(SDL_Renderer* renderer, int& width, int& height,
                                         bool mirrored) {
    if (width <= 0 || height <= 0 || width > kTileWidth || height > kMaxSide) return nullptr;
    Size* size =
        Use(renderer, width, height, mirrored, std::size_t(width) * std::size_t(height) * 4);
    if (!size || size->width > kTileWidth) return nullptr;
    width = size->width;
    height = size->height;
    return size;
}

const software::Picture* ExactCopies::WholePicture(SDL_Renderer* renderer, RasterSource& raster,
                                                   int& width, int& height, bool mirrored,
                                                   const software::Frame& frame) {
    Size* size = UseWhole(renderer, width, height, mirrored);
    return size ? TilePicture(raster, ColumnsFor(raster, *size, 0, 0, &frame), *size, 0, frame)
                : nullptr;
}

SDL_Texture* ExactCopies::Whole(SDL_Renderer* renderer, RasterSource& raster, int& width,
                                int& height, bool mirrored) {
    Size* size = UseWhole(renderer, width, height, mirrored);
    if (!size) return nullptr;
    SDL_Texture* texture = Tile(raster, ColumnsFor(raster, *size, 0, 0, nullptr), *size, 0);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // turned: corners show
    return texture;
}

ExactCopies::Size* ExactCopies::Use(SDL_Renderer* renderer, int width, int height, bool mirrored,
                                    std::size_t bytes) {
    ++g_draws;
    const long frame = Frames();
    // A copy one pixel off in either direction stands in for the size asked: a breathing pet's
    // parts then go through a third as many copies, and no one sees a pixel.
    Size* nearest = nullptr;
    for (Size& s : m_sizes) {
        if (s.renderer != renderer || s.mirrored != mirrored) continue;
        int off = std::max(std::abs(s.width - width), std::abs(s.height - height));
        if (off == 0 || (off == 1 && !nearest)) nearest = &s;
        if (off == 0) break;
    }
    if (nearest) {
        nearest->lastUse = g_draws;
        nearest->lastFrame = frame;
        return nearest;
    }
    if (!MakeRoom(bytes)) return nullptr;
    if (m_sizes.size() >= kKeptSizes) ForgetOldest();
    return &m_sizes.emplace_back(Size{renderer, width, height, mirrored, g_draws, frame, 0,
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

// Copies unused for a while go, the oldest first, whichever picture they belong to; copies in
// use stay, so that pictures at more sizes than fit take turns at no copy rather than at
// making one every frame.
bool ExactCopies::MakeRoom(std::size_t bytes) {
    // After a search found nothing unused, nothing can be before the oldest copy's time is up.
    static long nothingUnusedBefore = 0;
    while (g_bytes + bytes > kBudget) {
        const long frame = Frames();
        if (frame < nothingUnusedBefore) return false;
        ExactCopies* owner = nullptr;
        std::uint64_t oldest = g_draws + 1;
        long oldestFrame = frame;
        for (ExactCopies* copies : All())
            for (const Size& s : copies->m_sizes) {
                if (s.bytes == 0) continue;
                oldestFrame = std::min(oldestFrame, s.lastFrame);
                if (s.lastUse < oldest && s.lastFrame + kUnusedFrames < frame) {
                    oldest = s.lastUse;
                    owner = copies;
                }
            }
        if (!owner) {
            nothingUnusedBefore = oldestFrame + kUnusedFrames + 1;
            return false;
        }
        owner->ForgetOldest();
    }
    return true;
}

RasterPart ExactCopies::ColumnsFor(RasterSource& raster, const Size& size, int firstTile,
                                   int lastTile, const software::Frame* frame) {
    int from = -1, to = -1;  // the columns of the copy still to be made
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
        if (frame) {
            const software::Picture* kept = TextureCache::FindPicture(size.renderer, m_owner, key);
            if (kept && kept->Fits(*frame)) continue;
        } else if (TextureCache::Find(size.renderer, m_owner, key)) {
            continue;
        }
        if (from < 0) from = tile * kTileWidth;
        to = std::min(size.width, (tile + 1) * kTileWidth);
    }
    if (from < 0) return {};
    int first = 0, count = 0;
    software::SourceColumns(raster.width(), size.width, from, to - from, size.mirrored, first,
                            count);
    return raster.Columns(first, count);
}

SDL_Texture* ExactCopies::Tile(RasterSource& raster, const RasterPart& part, Size& size, int tile) {
    const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
    if (SDL_Texture* texture = TextureCache::Find(size.renderer, m_owner, key)) return texture;
    if (!part.pixels) return nullptr;
    const int left = tile * kTileWidth;
    const int columns = std::min(kTileWidth, size.width - left);
    SDL_Surface* made = software::ScaledPart(*part.pixels, part.left, raster.width(), size.width,
                                             size.height, left, columns, size.mirrored);
    SDL_Texture* texture = made ? SDL_CreateTextureFromSurface(size.renderer, made) : nullptr;
    const bool opaque = made && Opaque(*made);
    SDL_FreeSurface(made);
    if (!texture) return nullptr;
    size.opaqueTiles[std::size_t(tile)] = opaque;
    TextureCache::Store(size.renderer, m_owner, key, texture);
    const std::size_t bytes = std::size_t(columns) * std::size_t(size.height) * 4;
    size.bytes += bytes;
    g_bytes += bytes;
    return texture;
}

// The same tile as a picture for drawing by hand, made in the frame's byte order (again, should
// the frame's order have changed).
const software::Picture* ExactCopies::TilePicture(RasterSource& raster, const RasterPart& part,
                                                  Size& size, int tile,
                                                  const software::Frame& frame) {
    const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
    const software::Picture* kept = TextureCache::FindPicture(size.renderer, m_owner, key);
    if (kept && kept->Fits(frame)) return kept;
    if (kept) {
        size.bytes -= kept->bytes();
        g_bytes -= kept->bytes();
    }
    const int left = tile * kTileWidth;
    const int columns = std::min(kTileWidth, size.width - left);
    SDL_Surface* made =
        part.pixels ? software::ScaledPart(*part.pixels, part.left, raster.width(), size.width,
                                           size.height, left, columns, size.mirrored)
                    : nullptr;
    std::unique_ptr<software::Picture> picture =
        made ? software::Picture::Make(*made, frame) : nullptr;
    SDL_FreeSurface(made);
    if (!picture) {
        TextureCache::Drop(size.renderer, m_owner, key);
        return nullptr;
    }
    size.bytes += picture->bytes();
    g_bytes += picture->bytes();
    return TextureCache::StorePicture(size.renderer, m_owner, key, std::move(picture));
}

}  // namespace engine
