#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RasterSource;
struct RasterPart;

namespace software {
struct Frame;
class Picture;
}  // namespace software

// A picture's copies at the exact whole-pixel sizes it is drawn at, for a renderer that draws in
// software. There, scaling a picture on every draw costs temporary pictures and an extra pass,
// while a copy of the right size costs only its blend. Each copy is scaled once from the
// picture's raster, in columns of tiles, so that a picture much wider than the screen (the
// room's wall) is only made and drawn where it shows; only the raster's columns that the tiles
// made at once read are asked of it. The copies are kept within a number of
// sizes per picture and a memory budget over all pictures, so a gently pulsing sprite goes back
// and forth between a few copies. When the budget is spent and no copy has gone unused for a
// while, a new size gets no copy: the caller draws it scaled, as before, rather than making and
// dropping copies on every frame. On a renderer that draws into pixels of its own (headless frames,
// a window without a graphics card) the copies are kept as pictures for drawing by hand
// (software::Picture) and drawn into those pixels; otherwise they are textures SDL copies.
class ExactCopies {
public:
    static constexpr std::size_t kKeptSizes = 32;             // per picture
    static constexpr std::size_t kBudget = 48 * 1024 * 1024;  // bytes, over all pictures
    static constexpr long kUnusedFrames = 120;                // a copy this old may go
    static constexpr int kTileWidth = 512;                    // pixels

    enum class Result { Drawn, NoRoom, Failed };

    // `owner` keeps the textures in the TextureCache (they go with it).
    explicit ExactCopies(const void* owner);
    ~ExactCopies();
    ExactCopies(const ExactCopies&) = delete;
    ExactCopies& operator=(const ExactCopies&) = delete;

    // Draws the raster scaled into the destination, which lands on whole pixels as SDL places
    // any copy (a kept copy a pixel larger or smaller may stand in); mirrored horizontally when
    // asked. NoRoom when there was no room for a new copy, Failed when a texture could not be
    // made; nothing is drawn then.
    Result Draw(SDL_Renderer* renderer, RasterSource& raster, const SDL_FRect& destination,
                const SDL_Color& tint, bool mirrored);

    // The whole copy at this size (or a pixel off it: the size is set to the copy's), as one
    // texture, for a picture no wider than a tile; nullptr for a wider one or when it cannot be
    // made or there is no room for it. It stays valid until the next copy is made.
    SDL_Texture* Whole(SDL_Renderer* renderer, RasterSource& raster, int& width, int& height,
                       bool mirrored);
    // The same as a picture drawn by hand into `frame`, for the renderer's frame pixels.
    const software::Picture* WholePicture(SDL_Renderer* renderer, RasterSource& raster, int& width,
                                          int& height, bool mirrored, const software::Frame& frame);

    // How many sizes are kept now, over all renderers.
    std::size_t sizes() const { return m_sizes.size(); }
    // The memory the copies of every picture take now, bytes.
    static std::size_t BytesKept();

private:
    struct Size {
        SDL_Renderer* renderer;
        int width, height;
        bool mirrored;
        std::uint64_t lastUse;
        long lastFrame;
        std::size_t bytes;  // of the tiles made so far
        std::vector<bool> opaqueTiles;
    };
    // The kept size to draw at, or nullptr when a new one has no room for `bytes`.
    Size* Use(SDL_Renderer* renderer, int width, int height, bool mirrored, std::size_t bytes);
    Size* UseWhole(SDL_Renderer* renderer, int& width, int& height, bool mirrored);
    void Forget(const Size& size);
    void ForgetOldest();
    static bool MakeRoom(std::size_t bytes);
    // The raster's columns that the tiles [firstTile, lastTile] of a size read, or nothing
    // when every one of them is made already (as textures, or as pictures for `frame`).
    RasterPart ColumnsFor(RasterSource& raster, const Size& size, int firstTile, int lastTile,
                          const software::Frame* frame);
    SDL_Texture* Tile(RasterSource& raster, const RasterPart& part, Size& size, int tile);
    const software::Picture* TilePicture(RasterSource& raster, const RasterPart& part, Size& size,
                                         int tile, const software::Frame& frame);

    const void* m_owner;
    std::vector<Size> m_sizes;
};

}  // namespace engine
