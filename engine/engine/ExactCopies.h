#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/PictureMemory.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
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
// made at once read are asked of it. The tiles are kept within a number of
// sizes per picture and within the budget of PictureMemory, shared with the rasters: tiles
// unused for a while (the wall's that the camera left, the panels of a closed view) make room
// for new ones, so a gently pulsing sprite goes back and forth between a few copies. A small
// copy let go is set aside a while (SparePictures): made again, it is taken back from there. On a
// renderer that draws into pixels of its own (headless frames, a window without a graphics card)
// the copies are kept as pictures for drawing by hand (software::Picture) and drawn into those
// pixels; otherwise they are textures SDL copies.
class ExactCopies final : public PictureMemory::Keeper {
public:
    static constexpr std::size_t kKeptSizes = 32;  // per picture
    static constexpr int kTileWidth = 512;         // pixels
    // A size drawn in every frame this long sat on the screen (a view, a still piece of the
    // room): once it is gone from the screen its copies may go at once, unless they are small.
    static constexpr long kSteadyFrames = 20;
    static constexpr std::size_t kSmallCopyBytes = 64 * 1024;

    enum class Result { Drawn, TooWide, Failed };

    // `owner` keeps the textures in the TextureCache (they go with it).
    explicit ExactCopies(const void* owner);
    ~ExactCopies() override;

    // Draws the raster scaled into the destination, which lands on whole pixels as SDL places
    // any copy (a kept copy a pixel larger or smaller may stand in); mirrored horizontally when
    // asked. Failed when a texture could not be made; nothing is drawn then.
    Result Draw(SDL_Renderer* renderer, RasterSource& raster, const SDL_FRect& destination,
                const SDL_Color& tint, bool mirrored);

    // The same, turned by `degrees` clockwise around the destination's centre (SDL turns the
    // copy, sampling the nearest pixel). TooWide for a picture wider than a tile, which the
    // caller draws otherwise.
    Result DrawTurned(SDL_Renderer* renderer, RasterSource& raster, const SDL_FRect& destination,
                      const SDL_Color& tint, bool mirrored, float degrees);

    // How many sizes are kept now, over all renderers.
    std::size_t sizes() const { return m_sizes.size(); }
    // The memory the copies of every picture take now, bytes.
    static std::size_t BytesKept();
    // How many tiles have been made so far: a tile made every frame shows thrashing.
    static std::size_t TilesMade();

    const PictureMemory::Use* OldestDroppable(long frame, long& soonest) const override;
    void Drop(const PictureMemory::Use& use) override;
    void ForgetRenderer(SDL_Renderer* renderer) override;

private:
    struct Tile {
        std::size_t bytes = 0;  // of its texture and its picture; none made yet when 0
        bool opaque = false;
        PictureMemory::Use use;
        // Its scaled pixels as an earlier run kept them on disk, until it is made of them.
        std::shared_ptr<SDL_Surface> scaled;
        const RasterSource* from = nullptr;  // the raster its picture was scaled from
    };
    struct Size {
        SDL_Renderer* renderer;
        int width, height;
        bool mirrored;
        long lastFrame;  // drawn at this size
        std::vector<Tile> tiles;
        long shownSince = lastFrame;  // drawn in every frame from this one to lastFrame
    };
    // The kept size to draw at (made when new).
    Size& Use(SDL_Renderer* renderer, int width, int height, bool mirrored, std::size_t bytes);
    // Lets a tile go; a small picture the budget or the count of sizes let go is set aside
    // (SparePictures) when `setAside`, to be taken back if its size is wanted again.
    void Forget(Size& size, int tile, bool setAside = false);
    void ForgetOldest();
    // The raster's columns that the tiles [firstTile, lastTile] of a size read, or nothing
    // when every one of them is made already (as textures, or as pictures for `frame`) or was
    // found scaled on disk.
    RasterPart ColumnsFor(RasterSource& raster, Size& size, int firstTile, int lastTile,
                          const software::Frame* frame);
    // A tile's scaled pixels: found on disk, or scaled from the raster's part now (and kept on
    // disk for the next run). Nullptr when they cannot be made.
    std::shared_ptr<SDL_Surface> Scaled(const RasterSource& raster, const RasterPart& part,
                                        Size& size, int tile);
    SDL_Texture* TileTexture(RasterSource& raster, const RasterPart& part, Size& size, int tile);
    const software::Picture* TilePicture(RasterSource& raster, const RasterPart& part, Size& size,
                                         int tile, const software::Frame& frame);
    void Kept(Tile& tile, std::size_t bytes);

    const void* m_owner;
    std::vector<Size> m_sizes;
    long m_lastDrawn = 0;       // the frame the picture was last drawn in view, at any size
    bool m_emptySizes = false;  // sizes whose tiles all went, removed before the next is looked up
};

}  // namespace engine
