// Rasters and the copies' tiles kept on disk between runs: a later run draws the same pixels
// without rasterising or scaling, and a changed picture, another size or a damaged file is made
// afresh.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestKit.h"
#include "engine/RasterCache.h"

namespace {

namespace fs = std::filesystem;
using test::SceneWithCamera;
using test::TempAssets;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The cache in a folder of the test's own, off again afterwards.
// Each way a kept file can be damaged on disk: stored afresh, then damaged, it is not found.
template <class Store, class Found>
void ExpectEveryDamageIgnored(const fs::path& file, Store store, Found found) {
    ASSERT_TRUE(store());
    const auto size = fs::file_size(file);
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"cut short", [&] { fs::resize_file(file, size - 1); }},
        {"a byte of the pixels altered",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(size / 2));
             f.put('\x5a');
         }},
        {"grown", [&] { std::ofstream(file, std::ios::app) << "more"; }},
        {"not even a header", [&] { fs::resize_file(file, 10); }},
    };
    for (const auto& [what, damage] : damages) {
        ASSERT_TRUE(store()) << what;
        damage();
        EXPECT_FALSE(found()) << what;
    }
}

class CacheFolder {
public:
    CacheFolder() { engine::RasterCache::SetFolder(m_dir.string() + "/pictures"); }
    ~CacheFolder() { engine::RasterCache::SetFolder(""); }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(engine::RasterCache::folder(), ec), end; !ec && it != end;
             it.increment(ec))
            files.push_back(it->path());
        return files;
    }

private:
    test::ScratchDir m_dir{"rasters"};
};

std::string Picture(const char* fill, int width = 400, int height = 200) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
           "' height='" + std::to_string(height) + "'><rect x='10' y='20' width='300' " +
           "height='150' rx='30' fill='" + fill + "'/><circle cx='300' cy='100' r='90' " +
           "fill='#2040c0' fill-opacity='0.7'/></svg>";
}

SurfacePtr Rasterise(const std::string& svg, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, width, 0));
    SDL_RWclose(rw);
    return raster;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch, std::size_t(a.w) * 4))
            return false;
    return true;
}

std::vector<Uint8> Frame(const SceneWithCamera& s, int w, int h) {
    std::vector<Uint8> pixels(std::size_t(w * h * 4));
    SDL_RenderReadPixels(s.target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         w * 4);
    return pixels;
}

// One run of a game's drawing: the picture loaded afresh and drawn once, a wide one (800 x 200
// natural pixels on a frame of 300) only partly in view.
struct Drawn {
    std::vector<Uint8> frame;
    std::size_t rasterisations = 0;
};

Drawn DrawOnce(const std::string& svg, float x) {
    TempAssets assets;
    assets.Write("picture.svg", svg);
    SceneWithCamera s(300, 100, 5);
    auto sprite = engine::Sprite::Load(assets.Path("picture.svg"));
    sprite->pixelsPerUnit = 10;
    s.AddSprite("picture", sprite, {x, 0});
    s.Draw();
    return {Frame(s, 300, 100), sprite->rasterisations()};
}

TEST(RasterCache, ALaterRunDrawsTheSamePixelsWithoutRasterising) {
    CacheFolder cache;
    for (bool wide : {false, true}) {
        const std::string svg = wide ? Picture("#30a050", 800, 200) : Picture("#e08020");
        Drawn first = DrawOnce(svg, 12);
        ASSERT_GE(first.rasterisations, 1u);
        Drawn second = DrawOnce(svg, 12);
        EXPECT_EQ(second.rasterisations, 0u) << (wide ? "wide" : "whole");
        EXPECT_EQ(second.frame, first.frame) << (wide ? "wide" : "whole");
        // Further along, the wide picture shows columns not kept yet.
        EXPECT_EQ(DrawOnce(svg, -30).rasterisations, wide ? 1u : 0u);
    }
}

TEST(RasterCache, AChangedPictureAnotherSizeOrADamagedFileIsRasterisedAfresh) {
    CacheFolder cache;
    const std::string svg = Picture("#e08020");
    SurfacePtr raster = Rasterise(svg, 400);
    ASSERT_TRUE(engine::RasterCache::Store(svg, 400, 0, 0, *raster));
    SurfacePtr found(engine::RasterCache::Find(svg, 400, 0, 0));
    ASSERT_TRUE(found);
    EXPECT_TRUE(SamePixels(*found, *raster));
    EXPECT_FALSE(SurfacePtr(engine::RasterCache::Find(Picture("#e08021"), 400, 0, 0)));
    EXPECT_FALSE(SurfacePtr(engine::RasterCache::Find(svg, 416, 0, 0)));
    EXPECT_FALSE(SurfacePtr(engine::RasterCache::Find(svg, 400, 0, 200)));  // only columns

    ASSERT_EQ(cache.Files().size(), 1u);
    const fs::path file = cache.Files()[0];
    ExpectEveryDamageIgnored(
        file, [&] { return engine::RasterCache::Store(svg, 400, 0, 0, *raster); },
        [&] { return bool(SurfacePtr(engine::RasterCache::Find(svg, 400, 0, 0))); });
    // Stored again, it reads back.
    ASSERT_TRUE(engine::RasterCache::Store(svg, 400, 0, 0, *raster));
    EXPECT_TRUE(SurfacePtr(engine::RasterCache::Find(svg, 400, 0, 0)));
}

// The files a run keeps, of one kind (".raster" or ".tile"), removed.
void RemoveKept(const CacheFolder& cache, const char* extension) {
    for (const fs::path& file : cache.Files())
        if (file.extension() == extension) fs::remove(file);
}

// The copies' tiles are kept too: a later run needs neither the raster nor its scaling, and
// without the tiles it still has the rasters.
TEST(RasterCache, ALaterRunDrawsFromTheKeptTilesAlone) {
    CacheFolder cache;
    for (bool wide : {false, true}) {
        const std::string svg = wide ? Picture("#30a050", 800, 200) : Picture("#e08020");
        const std::string what = wide ? "wide" : "whole";
        Drawn first = DrawOnce(svg, 12);
        RemoveKept(cache, ".raster");
        Drawn fromTiles = DrawOnce(svg, 12);
        EXPECT_EQ(fromTiles.rasterisations, 0u) << what;
        EXPECT_EQ(fromTiles.frame, first.frame) << what;
        RemoveKept(cache, ".tile");
        Drawn afresh = DrawOnce(svg, 12);  // nothing kept: rasterised and scaled again
        EXPECT_GE(afresh.rasterisations, 1u) << what;
        EXPECT_EQ(afresh.frame, first.frame) << what;
    }
}

// A tile scaled from some raster at its size, in a folder of its own.
struct KeptTile {
    CacheFolder cache;
    SurfacePtr pixels = Rasterise(Picture("#e08020"), 200);
    engine::RasterCache::TileKey key{engine::RasterCache::RasterIdentity(Picture("#e08020"), 200),
                                     200, 100, 0, false};
};

TEST(RasterCache, ATileIsFoundOnlyUnderItsOwnKeyAndWhole) {
    KeptTile kept;
    ASSERT_TRUE(engine::RasterCache::StoreTile(kept.key, *kept.pixels));
    std::shared_ptr<SDL_Surface> found = engine::RasterCache::FindTile(kept.key);
    ASSERT_TRUE(found);
    EXPECT_TRUE(SamePixels(*found, *kept.pixels));
    // The found pixels may be changed in memory: the file keeps its own.
    std::memset(found->pixels, 0, std::size_t(found->pitch));
    EXPECT_TRUE(SamePixels(*engine::RasterCache::FindTile(kept.key), *kept.pixels));
    using Key = engine::RasterCache::TileKey;
    const Key k = kept.key;
    for (const Key& other : {Key{k.raster + 1, k.width, k.height, k.tile, k.mirrored},
                             Key{k.raster, k.width + 1, k.height, k.tile, k.mirrored},
                             Key{k.raster, k.width, k.height + 1, k.tile, k.mirrored},
                             Key{k.raster, k.width, k.height, k.tile + 1, k.mirrored},
                             Key{k.raster, k.width, k.height, k.tile, !k.mirrored}})
        EXPECT_FALSE(engine::RasterCache::FindTile(other));
    EXPECT_NE(engine::RasterCache::RasterIdentity(Picture("#e08021"), 200), k.raster);
    EXPECT_NE(engine::RasterCache::RasterIdentity(Picture("#e08020"), 216), k.raster);

    ASSERT_EQ(kept.cache.Files().size(), 1u);
    const fs::path file = kept.cache.Files()[0];
    ExpectEveryDamageIgnored(
        file, [&] { return engine::RasterCache::StoreTile(kept.key, *kept.pixels); },
        [&] { return bool(engine::RasterCache::FindTile(kept.key)); });
}

TEST(RasterCache, TinyTilesAndTilesOfNoRasterAreNotKept) {
    KeptTile kept;
    SurfacePtr tiny(SDL_CreateRGBSurfaceWithFormat(0, 15, 16, 32, SDL_PIXELFORMAT_RGBA32));
    EXPECT_FALSE(engine::RasterCache::StoreTile(kept.key, *tiny));
    engine::RasterCache::TileKey unknown = kept.key;
    unknown.raster = 0;
    EXPECT_FALSE(engine::RasterCache::StoreTile(unknown, *kept.pixels));
    EXPECT_TRUE(kept.cache.Files().empty());
}

TEST(RasterCache, SmallRastersAndARunWithoutAFolderKeepNothing) {
    const std::string svg = Picture("#e08020");
    SurfacePtr raster = Rasterise(svg, 400);
    EXPECT_FALSE(engine::RasterCache::Store(svg, 400, 0, 0, *raster));
    EXPECT_FALSE(SurfacePtr(engine::RasterCache::Find(svg, 400, 0, 0)));
    const engine::RasterCache::TileKey key{engine::RasterCache::RasterIdentity(svg, 400), 400, 200,
                                           0, false};
    EXPECT_FALSE(engine::RasterCache::StoreTile(key, *raster));
    EXPECT_FALSE(engine::RasterCache::FindTile(key));
    CacheFolder cache;
    SurfacePtr small = Rasterise(svg, 64);
    EXPECT_FALSE(engine::RasterCache::Store(svg, 64, 0, 0, *small));
    EXPECT_TRUE(cache.Files().empty());
}

}  // namespace
