#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// Rasters of vector pictures kept on disk from one run to the next, so that a start of the
// game reads the pixels of its first frame instead of rasterising them again. A raster is found
// by what made it: the SVG text, the width it was rasterised at, the columns of it (a wide
// picture's part) and the rasteriser's version; a changed picture or a new screen size simply
// misses. A file that does not read back whole (cut short, altered) is ignored and replaced.
// Small rasters, which cost less to make than to open a file for, are not kept.
//
// Beside the rasters it keeps the tiles of exact-size copies scaled from them (ExactCopies), so
// that a start finds what its first frame draws already scaled: neither the raster nor the
// scaling is needed then. A tile is read by mapping its file, so its pixels come from the
// system's file cache instead of fresh memory. The scaling is the game's own code, so tiles are
// kept for the build of the game that made them only.
//
// The folder is kept within a size, the files used longest ago going first.
class RasterCache {
public:
    static constexpr std::size_t kFolderBytes = 48 * 1024 * 1024;
    static constexpr int kSmallestPixels = 4 * 1024;     // width x height of a raster kept
    static constexpr int kSmallestTilePixels = 16 * 16;  // of a tile: it also spares a raster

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

    // What the raster of `source` at `width` is made of, as one number: the tiles scaled from
    // it are kept under it.
    static std::uint64_t RasterIdentity(std::string_view source, int width);
    // A tile of a copy: the raster it is scaled from, the copy's size in pixels, the tile's
    // index (of ExactCopies::kTileWidth columns) and whether the copy is mirrored.
    struct TileKey {
        std::uint64_t raster = 0;
        int width = 0, height = 0, tile = 0;
        bool mirrored = false;
    };
    // The kept tile as a surface mapped from its file (writable: changes stay in memory), freed
    // with the last holder; nullptr when it is not kept.
    static std::shared_ptr<SDL_Surface> FindTile(const TileKey& key);
    // Keeps a tile just scaled (RGBA32, rows without padding). False when it is not kept.
    static bool StoreTile(const TileKey& key, const SDL_Surface& tile);
};

}  // namespace engine
