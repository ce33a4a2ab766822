#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// Rasters of vector pictures kept on disk from one run to the next, so that a start of the
// game reads the pixels of its first frame instead of rasterising them again. A raster is found
// by what made it: the SVG text, the width it was rasterised at, the columns of it (a wide
// picture's part) and the rasteriser's version; a changed picture or a new screen size simply
// misses. A file that does not read back whole (cut short, altered) is ignored and replaced.
// Small rasters, which cost less to make than to open a file for, are not kept. The folder is
// kept within a size, the files used longest ago going first.
class RasterCache {
public:
    static constexpr std::size_t kFolderBytes = 48 * 1024 * 1024;
    static constexpr int kSmallestPixels = 4 * 1024;  // width x height

    // The folder to keep rasters in; empty (the default: tests and tools) keeps none.
    static void SetFolder(std::string folder);
    static const std::string& folder();

    // The raster of `source` at `width`, or its columns [first, first + count) when count > 0,
    // as a new RGBA32 surface (the caller frees it); nullptr when it is not kept.
    static SDL_Surface* Find(std::string_view source, int width, int first, int count);
    // Keeps a raster just made (any 32-bit format SDL converts). False when it is not kept:
    // no folder, too small, or it could not be written (the game goes on without it).
    static bool Store(std::string_view source, int width, int first, int count,
                      const SDL_Surface& raster);
};

}  // namespace engine
