#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

// Columns of a picture's raster, as the copies that are drawn from it read them.
struct RasterPart {
    const SDL_Surface* pixels = nullptr;  // nullptr when the raster could not be made
    int left = 0;                         // the raster's column that is the part's column 0
    std::shared_ptr<SDL_Surface> made;    // a part made for this one use, freed with it
};

// A picture's raster at one size, rasterised when its pixels are first needed: a bitmap's is
// its own pixels, a vector picture's is made from its source. A picture much wider than the
// screen (the room's wall) gives only the columns asked for, so that the first frame
// rasterises no more of it than shows.
class RasterSource {
public:
    virtual ~RasterSource() = default;
    // The raster's size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The whole raster, kept; nullptr when it cannot be made.
    virtual const SDL_Surface* Whole() = 0;
    // At least the columns [first, first + count) of the raster.
    virtual RasterPart Columns(int first, int count) = 0;
    // What the raster is made of, as one number, for keeping what is made from it on disk
    // (RasterCache); 0 when nothing made from it is kept.
    virtual std::uint64_t identity() const { return 0; }
};

}  // namespace engine
