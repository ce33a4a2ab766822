#include "engine/ExactCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Compositor.h"
#include "engine/FrameDamage.h"
#include "engine/RasterCache.h"
#include "engine/RasterSource.h"
#include "engine/SoftwareDrawing.h"
#include "engine/SparePictures.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

std::size_t g_bytes = 0;      // of every picture's copies
std::size_t g_tilesMade = 0;  // kept or not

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

int TileColumns(int width, int tile) {
    return std::min(ExactCopies::kTileWidth, width - tile * ExactCopies::kTileWidth);
}

software::Tint TintOf(const SDL_Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// One tile of the raster scaled to a whole size, made from a part of the raster's columns;
// `opaque` tells whether every pixel of it is. Nullptr (the caller frees it) when it cannot be.
SDL_Surface* MakeTile(const RasterSource& raster, const RasterPart& part, int width, int height,
                      int tile, bool mirrored) {
    if (!part.pixels) return nullptr;
    ++g_tilesMade;
    return software::ScaledPart(*part.pixels, part.left, raster.width(), width, height,
                                tile * ExactCopies::kTileWidth, TileColumns(width, tile), mirrored);
}

void SetLook(SDL_Texture* texture, const SDL_Color& tint, bool straight) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, straight ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace

ExactCopies::ExactCopies(const void* owner) : m_owner(owner) {}

ExactCopies::~ExactCopies() {
    SparePictures::ForgetOwner(this);
    for (const Size& s : m_sizes)
        for (const Tile& t : s.tiles) {
            g_bytes -= t.bytes;
            PictureMemory::Dropped(t.bytes);
        }
}

std::size_t ExactCopies::BytesKept() {
    return g_bytes;
}

std::size_t ExactCopies::TilesMade() {
    return g_tilesMade;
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
    Size& size = Use(renderer, width, height, mirrored,
                     std::size_t(std::min(width, shown + kTileWidth)) * std::size_t(height) * 4);
    const int firstTile = std::max(0, -x) / kTileWidth;
    const int lastTile = (std::min(size.width, view.w - x) - 1) / kTileWidth;
    software::Frame frame;
    const bool byHand = software::FrameFor(renderer, frame);
    const RasterPart part =
        ColumnsFor(raster, size, firstTile, lastTile, byHand ? &frame : nullptr);
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        if (byHand) {
            const software::Picture* picture = TilePicture(raster, part, size, tile, frame);
            if (!picture) return Result::Failed;
            software::Draw(frame, *picture, x + tile * kTileWidth, y, TintOf(tint));
            continue;
        }
        SDL_Texture* texture = TileTexture(raster, part, size, tile);
        if (!texture) return Result::Failed;
        // An opaque tile (the wall, the floor) is copied straight over what is below, unless it
        // is drawn see-through: no blending of a whole screen of pixels.
        SetLook(texture, tint, size.tiles[std::size_t(tile)].opaque && tint.a == 255);
        const int left = tile * kTileWidth;
        SDL_Rect to{x + left, y, std::min(kTileWidth, size.width - left), size.height};
        software::DrawnBySdl(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }
    return Result::Drawn;
}

ExactCopies::Result ExactCopies::DrawTurned(SDL_Renderer* renderer, RasterSource& raster,
                                            const SDL_FRect& destination, const SDL_Color& tint,
                                            bool mirrored, float degrees) {
    const int width = int(destination.w), height = int(destination.h);
    if (width > kTileWidth || height > kMaxSide) return Result::TooWide;
    if (width <= 0 || height <= 0) return Result::Drawn;
    Size& size =
        Use(renderer, width, height, mirrored, std::size_t(width) * std::size_t(height) * 4);
    if (size.width > kTileWidth) return Result::TooWide;
    // By hand into the frame's pixels, each pixel taken from where it turns from; else SDL
    // turns the copy (on the processor, a new picture every draw).
    software::Frame frame;
    if (software::FrameFor(renderer, frame)) {
        const software::Picture* picture =
            TilePicture(raster, ColumnsFor(raster, size, 0, 0, &frame), size, 0, frame);
        if (!picture) return Result::Failed;
        software::DrawTurned(frame, *picture, int(destination.x), int(destination.y), degrees,
                             TintOf(tint));
        return Result::Drawn;
    }
    SDL_Texture* texture = TileTexture(raster, ColumnsFor(raster, size, 0, 0, nullptr), size, 0);
    if (!texture) return Result::Failed;
    // Turned on the processor, a copy is sampled nearest: smooth turning costs several times a
    // plain copy there. The corners show, so it blends.
    SetLook(texture, tint, false);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_FRect at{destination.x, destination.y, float(size.width), float(size.height)};
    software::DrawnBySdl(renderer);
    SDL_RenderCopyExF(renderer, texture, nullptr, &at, degrees, nullptr, SDL_FLIP_NONE);
    return Result::Drawn;
}

ExactCopies::Size& ExactCopies::Use(SDL_Renderer* renderer, int width, int height, bool mirrored,
                                    std::size_t bytes) {
    const long frame = PictureMemory::Frame();
    m_lastDrawn = frame;
    if (m_emptySizes) {
        std::erase_if(m_sizes, [](const Size& s) {
            return std::none_of(s.tiles.begin(), s.tiles.end(),
                                [](const Tile& t) { return t.bytes > 0; });
        });
        m_emptySizes = false;
    }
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
        if (nearest->lastFrame + 1 < frame) nearest->shownSince = frame;
        nearest->lastFrame = frame;
        return *nearest;
    }
    // Past the budget with nothing unused to let go, the new size is kept all the same: it is
    // drawn now, and making it again every frame would cost far more than its memory.
    PictureMemory::MakeRoom(bytes);
    if (m_sizes.size() >= kKeptSizes) ForgetOldest();
    return m_sizes.emplace_back(Size{renderer, width, height, mirrored, frame,
                                     std::vector<Tile>(std::size_t(TileCount(width)))});
}

void ExactCopies::Forget(Size& size, int tile, bool setAside) {
    Tile& t = size.tiles[std::size_t(tile)];
    if (t.bytes == 0) return;
    const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
    // Only a size of one tile: its picture is scaled from the whole raster, whatever showed.
    if (setAside && t.from && size.tiles.size() == 1)
        SparePictures::KeepPicture({this, size.renderer, t.from, key},
                                   TextureCache::TakePicture(size.renderer, m_owner, key));
    TextureCache::Drop(size.renderer, m_owner, key);
    g_bytes -= t.bytes;
    PictureMemory::Dropped(t.bytes);
    t.bytes = 0;
}

void ExactCopies::ForgetOldest() {
    auto oldest =
        std::min_element(m_sizes.begin(), m_sizes.end(),
                         [](const Size& a, const Size& b) { return a.lastFrame < b.lastFrame; });
    if (oldest == m_sizes.end()) return;
    for (int tile = 0; tile < int(oldest->tiles.size()); ++tile)
        Forget(*oldest, tile, true);
    m_sizes.erase(oldest);
}

const PictureMemory::Use* ExactCopies::OldestDroppable(long frame, long& soonest) const {
    const PictureMemory::Use* oldest = nullptr;
    // A large copy that has left the screen (its view closed, the camera moved away) may make
    // room soon after: the picture is no longer drawn at any size, or this size sat on the
    // screen and is no longer drawn. A size drawn now and then while others are (a pulsing
    // picture, a view growing) is kept a while, as it comes back; so are small copies, which
    // cost little and come back often (a face's eyes, a particle's sizes).
    const long leftScreen = m_lastDrawn + PictureMemory::kBriefFrames + 1;
    for (const Size& s : m_sizes)
        for (const Tile& t : s.tiles) {
            if (t.bytes == 0) continue;
            long from = t.use.DroppableFrom();
            if (t.bytes >= kSmallCopyBytes) {
                from = std::min(from, leftScreen);
                if (s.lastFrame - s.shownSince >= kSteadyFrames)
                    from = std::min(from, s.lastFrame + PictureMemory::kBriefFrames + 1);
            }
            // A part of a wide picture that the camera left while the rest is still drawn.
            if (s.lastFrame > t.use.last)
                from = std::min(from, t.use.last + PictureMemory::kBriefFrames + 1);
            soonest = std::min(soonest, from);
            if (frame >= from && (!oldest || t.use.last < oldest->last)) oldest = &t.use;
        }
    return oldest;
}

void ExactCopies::Drop(const PictureMemory::Use& use) {
    for (auto s = m_sizes.begin(); s != m_sizes.end(); ++s)
        for (std::size_t tile = 0; tile < s->tiles.size(); ++tile) {
            if (&s->tiles[tile].use != &use) continue;
            // The size itself stays until the next look-up: a draw may be holding it now.
            Forget(*s, int(tile), true);
            m_emptySizes = true;
            return;
        }
}

// A renderer's address may be used again by the next one: sizes kept for the old one must not
// stand for copies the new one never had.
void ExactCopies::ForgetRenderer(SDL_Renderer* renderer) {
    SparePictures::ForgetRenderer(this, renderer);
    for (Size& s : m_sizes) {
        if (s.renderer != renderer) continue;
        for (int tile = 0; tile < int(s.tiles.size()); ++tile)
            Forget(s, tile);
    }
    std::erase_if(m_sizes, [&](const Size& s) { return s.renderer == renderer; });
}

RasterPart ExactCopies::ColumnsFor(RasterSource& raster, Size& size, int firstTile, int lastTile,
                                   const software::Frame* frame) {
    int from = -1, to = -1;  // the columns of the copy still to be made
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
        if (frame) {
            const software::Picture* kept = TextureCache::FindPicture(size.renderer, m_owner, key);
            if (kept && kept->Fits(*frame)) continue;
        } else if (TextureCache::Find(size.renderer, m_owner, key)) {
            continue;
        }
        Tile& t = size.tiles[std::size_t(tile)];
        if (!t.scaled && raster.identity() != 0)
            t.scaled = RasterCache::FindTile(
                {raster.identity(), size.width, size.height, tile, size.mirrored});
        if (t.scaled) continue;
        if (from < 0) from = tile * kTileWidth;
        to = std::min(size.width, (tile + 1) * kTileWidth);
    }
    if (from < 0) return {};
    int first = 0, count = 0;
    software::SourceColumns(raster.width(), size.width, from, to - from, size.mirrored, first,
                            count);
    return raster.Columns(first, count);
}

std::shared_ptr<SDL_Surface> ExactCopies::Scaled(const RasterSource& raster, const RasterPart& part,
                                                 Size& size, int tile) {
    if (std::shared_ptr<SDL_Surface> found = std::move(size.tiles[std::size_t(tile)].scaled))
        return found;
    std::shared_ptr<SDL_Surface> made(
        MakeTile(raster, part, size.width, size.height, tile, size.mirrored), SDL_FreeSurface);
    if (made && raster.identity() != 0)
        RasterCache::StoreTile({raster.identity(), size.width, size.height, tile, size.mirrored},
                               *made);
    return made;
}

SDL_Texture* ExactCopies::TileTexture(RasterSource& raster, const RasterPart& part, Size& size,
                                      int tile) {
    Tile& t = size.tiles[std::size_t(tile)];
    const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
    if (SDL_Texture* texture = TextureCache::Find(size.renderer, m_owner, key)) {
        t.use.last = PictureMemory::Frame();
        return texture;
    }
    std::shared_ptr<SDL_Surface> made = Scaled(raster, part, size, tile);
    SDL_Texture* texture = made ? SDL_CreateTextureFromSurface(size.renderer, made.get()) : nullptr;
    const bool opaque = made && Opaque(*made);
    made.reset();
    if (!texture) return nullptr;
    TextureCache::Store(size.renderer, m_owner, key, texture);
    t.opaque = opaque;
    Kept(t, std::size_t(TileColumns(size.width, tile)) * std::size_t(size.height) * 4);
    return texture;
}

// The same tile as a picture for drawing by hand, made in the frame's byte order (again, should
// the frame's order have changed).
const software::Picture* ExactCopies::TilePicture(RasterSource& raster, const RasterPart& part,
                                                  Size& size, int tile,
                                                  const software::Frame& frame) {
    Tile& t = size.tiles[std::size_t(tile)];
    const std::uint64_t key = TileKey(size.width, size.height, size.mirrored, tile);
    const software::Picture* kept = TextureCache::FindPicture(size.renderer, m_owner, key);
    if (kept && kept->Fits(frame)) {
        t.use.last = PictureMemory::Frame();
        return kept;
    }
    if (kept) Forget(size, tile);
    // Set aside when it was let go, it is the picture this raster scales to at this size.
    std::unique_ptr<software::Picture> picture =
        SparePictures::TakePicture({this, size.renderer, &raster, key});
    if (picture && picture->Fits(frame)) {
        t.scaled.reset();
    } else {
        // The picture keeps the scaled pixels where it can, rather than a copy of them.
        picture = software::Picture::Make(Scaled(raster, part, size, tile), frame);
    }
    if (!picture) return nullptr;
    t.from = &raster;
    const std::size_t bytes = picture->bytes();
    const software::Picture* stored =
        TextureCache::StorePicture(size.renderer, m_owner, key, std::move(picture));
    Kept(t, bytes);
    return stored;
}

void ExactCopies::Kept(Tile& tile, std::size_t bytes) {
    if (tile.bytes == 0) tile.use = PictureMemory::UseNow();
    tile.use.last = PictureMemory::Frame();
    PictureMemory::MakeRoom(bytes);  // what was set aside for it was a guess
    tile.bytes += bytes;
    g_bytes += bytes;
    PictureMemory::Kept(bytes);
}

}  // namespace engine
