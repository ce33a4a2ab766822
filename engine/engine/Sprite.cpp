#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/Compositor.h"
#include "engine/ExactCopies.h"
#include "engine/FrameDamage.h"
#include "engine/Log.h"
#include "engine/PictureMemory.h"
#include "engine/RasterCache.h"
#include "engine/RasterSource.h"
#include "engine/SparePictures.h"
#include "engine/SvgSize.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Vector art is never rasterised larger than this, however far the camera zooms in.
constexpr int kMaxRasterSide = 2048;

bool IsSvg(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Raster sizes go up in steps, finer for small pictures, so that a gently pulsing sprite
// reuses one texture instead of rasterising on every frame.
int RoundUpToStep(float pixels) {
    int side = std::max(1, int(std::ceil(pixels - 0.01f)));
    int step = side <= 256 ? 16 : side <= 512 ? 32 : 64;
    return std::min(kMaxRasterSide, (side + step - 1) / step * step);
}

void LogLoadError(const std::string& path, const char* reason) {
    Log::Error("Cannot load picture " + path + ": " + reason);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A turn so small that no corner of the picture moves by half a pixel (a pet standing straight
// after a physics step) draws as no turn at all: SDL's rotation path would cost several copies.
float VisibleAngle(float degrees, const SDL_FRect& destination) {
    float turn = std::remainder(degrees, 360.0f);
    float halfDiagonal = 0.5f * std::hypot(destination.w, destination.h);
    return std::abs(turn) * float(M_PI) / 180.0f * halfDiagonal < 0.5f ? 0.0f : degrees;
}

// Whether a picture, turned any way around its centre, misses the output.
bool OutOfView(SDL_Renderer* renderer, const SDL_FRect& r) {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    float radius = 0.5f * std::hypot(r.w, r.h);
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    return cx + radius < 0 || cy + radius < 0 || cx - radius > float(view.w) ||
           cy - radius > float(view.h);
}

void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& destination,
                 const SDL_Color& tint, bool flipX, float angleDegrees, bool software) {
    // Smooth rotation costs the software renderer (headless runs) several times a plain
    // copy; there a turned sprite is sampled nearest, elsewhere always smoothly.
    bool smooth = angleDegrees == 0 || !software;
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    software::DrawnBySdl(renderer);
    SDL_RenderCopyExF(renderer, texture, nullptr, &destination, angleDegrees, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// A common base: the name, the natural size, the drawing of a raster and the one-time report
// of a failed texture.
class LoadedSprite : public Sprite {
public:
    LoadedSprite(std::string name, Vector2 size) : m_name(std::move(name)), m_size(size) {}
    ~LoadedSprite() override { TextureCache::ForgetOwner(this); }
    const std::string& name() const override { return m_name; }
    Vector2 pixelSize() const override { return m_size; }

protected:
    // Draws a raster of the picture (kept under `key`) into the destination. A renderer that
    // draws in software copies an upright picture from a copy of exactly the drawn size and
    // turns a turned one from such a copy, so the raster is needed only to make a copy; a
    // graphics card scales the raster as it draws.
    void DrawRaster(SDL_Renderer* renderer, RasterSource& raster, std::uint64_t key,
                    const SDL_FRect& destination, const SDL_Color& tint, bool flipX,
                    float angleDegrees) const {
        float angle = VisibleAngle(angleDegrees, destination);
        bool software = IsSoftware(renderer);
        // SDL turns or scales a whole picture before it cuts away what falls off the output.
        if (software && OutOfView(renderer, destination)) return;
        if (software) {
            ExactCopies::Result drawn =
                angle == 0 ? m_copies.Draw(renderer, raster, destination, tint, flipX)
                           : m_copies.DrawTurned(renderer, raster, destination, tint, flipX, angle);
            if (drawn == ExactCopies::Result::Failed) ReportTextureFailure();
            if (drawn != ExactCopies::Result::TooWide) return;
        }
        SDL_Texture* texture = TextureCache::Find(renderer, this, key);
        if (!texture) {
            const SDL_Surface* whole = raster.Whole();
            texture = whole ? MakeTexture(renderer, const_cast<SDL_Surface*>(whole)) : nullptr;
            if (!texture) return ReportTextureFailure();
            TextureCache::Store(renderer, this, key, texture);
        }
        DrawTexture(renderer, texture, destination, tint, flipX, angle, software);
    }

    void ReportTextureFailure() const {
        if (m_reported) return;
        m_reported = true;
        Log::Error("Cannot draw picture " + m_name + ": " + SDL_GetError());
    }

private:
    std::string m_name;
    Vector2 m_size;
    mutable ExactCopies m_copies{this};
    mutable bool m_reported = false;
};

// A raster made already: a bitmap's pixels.
class KeptRaster final : public RasterSource {
public:
    explicit KeptRaster(SurfacePtr surface) : m_surface(std::move(surface)) {}
    int width() const override { return m_surface->w; }
    int height() const override { return m_surface->h; }
    const SDL_Surface* Whole() override { return m_surface.get(); }
    RasterPart Columns(int, int) override { return {m_surface.get(), 0, nullptr}; }

private:
    SurfacePtr m_surface;
};

// A PNG (or any bitmap SDL_image reads): one texture per renderer, scaled when drawn.
class BitmapSprite final : public LoadedSprite {
public:
    BitmapSprite(std::string name, SurfacePtr surface)
        : LoadedSprite(std::move(name), {float(surface->w), float(surface->h)}),
          m_raster(std::move(surface)) {}

    void Draw(SDL_Renderer* renderer, const SDL_FRect& destination, const SDL_Color& tint,
              bool flipX, float angleDegrees) const override {
        if (!renderer || destination.w <= 0 || destination.h <= 0) return;
        DrawRaster(renderer, m_raster, 0, destination, tint, flipX, angleDegrees);
    }

private:
    mutable KeptRaster m_raster;
};

SDL_Surface* RasteriseSvg(const std::string& source, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

// An SVG's raster at one width. A raster wider than a copy's tile (the room's wall and floor)
// is not made whole until something needs it whole: the tiles that show are made from
// rasters of only the columns they read, the same drawing with its view box narrowed to them.
class VectorRaster final : public RasterSource {
public:
    VectorRaster(const std::string& source, int width, std::size_t& rasterisations)
        : m_source(source), m_askedWidth(width), m_rasterisations(rasterisations) {
        // The size is known from the picture's own attributes where they give it exactly: the
        // raster is then made only when a copy needs it (copies kept on disk need none).
        if (std::optional<SvgSize::RasterSize> size = SvgSize::RasterAt(source, width)) {
            m_width = size->width;
            m_height = size->height;
        } else if (const SDL_Surface* whole = Whole()) {
            m_width = whole->w;
            m_height = whole->h;
        }
    }

    bool ok() const { return m_width > 0 && m_height > 0; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    std::uint64_t identity() const override {
        if (m_identity == 0) m_identity = RasterCache::RasterIdentity(m_source, m_askedWidth);
        return m_identity;
    }

    ~VectorRaster() override {
        if (m_whole) PictureMemory::Dropped(m_bytes);
        SparePictures::ForgetOwner(this);
    }

    const SDL_Surface* Whole() override {
        if (m_whole) {
            m_use.last = PictureMemory::Frame();
            PictureMemory::Pin(&m_use);
        }
        if (m_whole || m_failed) return m_whole.get();
        PictureMemory::MakeRoom(std::size_t(m_width) * std::size_t(m_height) * 4);
        // Let go lately, it may still be set aside: the same pixels without rasterising.
        SDL_Surface* spare = SparePictures::TakeRaster({this, nullptr, nullptr, 0});
        m_whole.reset(spare ? spare : Rasterise(0, 0));
        m_failed = !m_whole;
        if (m_whole) {
            m_width = m_whole->w;
            m_height = m_whole->h;
            Keep();
        }
        return m_whole.get();
    }

    // The whole raster's use while it is kept; nullptr when it is not.
    const PictureMemory::Use* kept() const { return m_whole ? &m_use : nullptr; }
    // Lets the whole raster go: it is made again, the same, when a copy needs it (or taken back
    // from where it is set aside).
    void Drop() {
        if (!m_whole) return;
        PictureMemory::Dropped(m_bytes);
        SparePictures::KeepRaster({this, nullptr, nullptr, 0}, m_whole.release());
    }

    RasterPart Columns(int first, int count) override {
        // Most of the raster costs about what all of it does, and is then kept whole.
        if (m_whole || m_failed || count * 4 >= m_width * 3) return {Whole(), 0, nullptr};
        std::shared_ptr<SDL_Surface> made(Rasterise(first, count), SDL_FreeSurface);
        if (!made) return {Whole(), 0, nullptr};
        // The rasteriser reads a narrowed picture as it read the whole one, or the whole is used.
        if (made->h != m_height || made->w < count) return {Whole(), 0, nullptr};
        return {made.get(), first, made};
    }

private:
    // The whole raster (count 0) or its columns [first, first + count): kept from an earlier
    // run, or rasterised now and kept for the next.
    SDL_Surface* Rasterise(int first, int count) {
        if (SDL_Surface* kept = RasterCache::Find(m_source, m_askedWidth, first, count))
            return kept;
        SDL_Surface* made = nullptr;
        if (count == 0) {
            made = RasteriseSvg(m_source, m_askedWidth);
        } else if (auto part = SvgSize::Columns(m_source, m_askedWidth, first, count)) {
            made = RasteriseSvg(part->source, count);
        }
        if (!made) return nullptr;
        ++m_rasterisations;
        RasterCache::Store(m_source, m_askedWidth, first, count, *made);
        return made;
    }

    // Counts the whole raster in the budget. Made even when the budget has no room, as it is
    // needed now; once its copies are made it is the first to go when room is needed, unless
    // it was made again soon after it went (a pulsing picture, a view growing as it opens):
    // then it stays until it has been unused for a while.
    void Keep() {
        m_bytes = std::size_t(m_whole->pitch) * std::size_t(m_whole->h);
        PictureMemory::MakeRoom(m_bytes);
        PictureMemory::Kept(m_bytes);
        m_use = PictureMemory::UseNow();
        m_use.soon = m_use.first - m_lastMade > PictureMemory::kUnusedFrames;
        m_lastMade = m_use.first;
        PictureMemory::Pin(&m_use);
    }

    const std::string& m_source;
    int m_askedWidth;
    mutable std::uint64_t m_identity = 0;  // worked out when first asked
    std::size_t& m_rasterisations;
    int m_width = 0, m_height = 0;
    SurfacePtr m_whole;
    bool m_failed = false;
    std::size_t m_bytes = 0;  // of the whole raster
    PictureMemory::Use m_use;
    long m_lastMade = -PictureMemory::kUnusedFrames - 1;  // frame the whole raster was made
};

// An SVG kept as its source text and rasterised at each size step it is drawn at. A raster is
// kept while copies are made from it and let go when the budget needs the room: it can be made
// again, pixel for pixel, from the source.
class VectorSprite final : public LoadedSprite, public PictureMemory::Keeper {
public:
    VectorSprite(std::string name, std::string source, Vector2 size)
        : LoadedSprite(std::move(name), size), m_source(std::move(source)) {}

    void Draw(SDL_Renderer* renderer, const SDL_FRect& destination, const SDL_Color& tint,
              bool flipX, float angleDegrees) const override {
        if (!renderer || destination.w <= 0 || destination.h <= 0) return;
        int width = RasterWidth(destination);
        VectorRaster& raster = Raster(width);
        if (raster.ok())
            DrawRaster(renderer, raster, std::uint64_t(width), destination, tint, flipX,
                       angleDegrees);
        PictureMemory::Pin(nullptr);  // the raster stayed while this picture drew from it
        if (!raster.ok()) ReportTextureFailure();
    }

    std::size_t rasterisations() const override { return m_rasterisations; }

    const PictureMemory::Use* OldestDroppable(long frame, long& soonest) const override {
        const PictureMemory::Use* oldest = nullptr;
        for (const auto& [width, raster] : m_rasters) {
            const PictureMemory::Use* use = raster->kept();
            if (!use) continue;
            soonest = std::min(soonest, use->DroppableFrom());
            if (use->Droppable(frame) && (!oldest || use->last < oldest->last)) oldest = use;
        }
        return oldest;
    }

    void Drop(const PictureMemory::Use& use) override {
        for (const auto& [width, raster] : m_rasters)
            if (raster->kept() == &use) return raster->Drop();
    }

private:
    // The raster width at which the longer side of the picture covers the drawn rectangle.
    int RasterWidth(const SDL_FRect& destination) const {
        Vector2 size = pixelSize();
        float scale = std::max(destination.w / size.x, destination.h / size.y);
        float longSide = std::max(size.x, size.y);
        float roundedScale = float(RoundUpToStep(longSide * scale)) / longSide;
        return std::clamp(int(std::ceil(size.x * roundedScale - 0.01f)), 1, kMaxRasterSide);
    }

    VectorRaster& Raster(int width) const {
        auto found = m_rasters.find(width);
        if (found != m_rasters.end()) return *found->second;
        auto raster = std::make_unique<VectorRaster>(m_source, width, m_rasterisations);
        return *m_rasters.emplace(width, std::move(raster)).first->second;
    }

    std::string m_source;
    mutable std::map<int, std::unique_ptr<VectorRaster>> m_rasters;  // by raster width
    mutable std::size_t m_rasterisations = 0;
};

std::shared_ptr<Sprite> LoadSvg(const std::string& path, std::string name) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        LogLoadError(path, SDL_GetError());
        return nullptr;
    }
    std::size_t size = 0;
    void* data = SDL_LoadFile_RW(file, &size, 1);
    if (!data) {
        LogLoadError(path, SDL_GetError());
        return nullptr;
    }
    std::string source(static_cast<const char*>(data), size);
    SDL_free(data);
    // The size comes from the <svg> element's attributes: nothing is rasterised before the
    // picture is drawn. SDL_image leaks its parse of a file without a size, so such files are
    // refused before it sees them.
    SvgSize declared = SvgSize::Read(source);
    if (!declared.ok()) {
        LogLoadError(path, declared.error.c_str());
        return nullptr;
    }
    Vector2 pixels = declared.pixels;
    if (pixels.x == 0 || pixels.y == 0) {
        // A side left to the drawing's extent: only rasterising it whole tells it.
        SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
        SurfacePtr natural(IMG_LoadSVG_RW(rw));
        SDL_RWclose(rw);
        if (!natural) {
            LogLoadError(path, IMG_GetError());
            return nullptr;
        }
        pixels = {float(natural->w), float(natural->h)};
    }
    return std::make_shared<VectorSprite>(std::move(name), std::move(source), pixels);
}

std::shared_ptr<Sprite> LoadBitmap(const std::string& path, std::string name) {
    SurfacePtr surface(IMG_Load(path.c_str()));
    if (!surface) {
        LogLoadError(path, IMG_GetError());
        return nullptr;
    }
    return std::make_shared<BitmapSprite>(std::move(name), std::move(surface));
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    return IsSvg(path) ? LoadSvg(path, std::move(name)) : LoadBitmap(path, std::move(name));
}

}  // namespace engine
