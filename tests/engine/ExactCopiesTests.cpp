// Sprites drawn by the software renderer (headless frames): copied from rasters of exactly the
// drawn size on whole pixels, wide pictures drawn only where they show, near-zero turns drawn
// upright, and a gently pulsing sprite rasterised once per size step, never per frame.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "RenderTestKit.h"
#include "engine/ExactCopies.h"
#include "engine/TextureCache.h"

namespace {

using test::SceneWithCamera;
using test::TempAssets;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Fine detail that any resampling would blur: one-pixel stripes at a width of 64 pixels.
std::string StripedSvg(int width, int height) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(height) + "\">";
    svg += "<rect width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" fill=\"#f0d0a0\"/>";
    for (int x = 0; x < width; x += width / 16)
        svg += "<rect x=\"" + std::to_string(x) + "\" width=\"" + std::to_string(width / 64) +
               "\" height=\"" + std::to_string(height) + "\" fill=\"#203080\"/>";
    svg += "<circle cx=\"" + std::to_string(width / 3) + "\" cy=\"" + std::to_string(height / 2) +
           "\" r=\"" + std::to_string(height / 3) + "\" fill=\"#c02020\" fill-opacity=\"0.6\"/>";
    return svg + "</svg>";
}

SurfacePtr Rasterise(const std::string& svg, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, width, 0));
    SDL_RWclose(rw);
    return raster;
}

SurfacePtr Mirrored(const SDL_Surface& s) {
    SurfacePtr m(SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_RGBA32));
    SurfacePtr rgba(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&s), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(m->pixels) + y * m->pitch)[x] =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) +
                                          y * rgba->pitch)[s.w - 1 - x];
    return m;
}

// What the frame must be: the background with the raster blended on at a whole-pixel place.
SurfacePtr Expected(int w, int h, SDL_Color background, SDL_Surface& raster, int x, int y) {
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(frame.get(), nullptr,
                 SDL_MapRGBA(frame->format, background.r, background.g, background.b, 255));
    SDL_SetSurfaceBlendMode(&raster, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, raster.w, raster.h};
    SDL_BlitSurface(&raster, nullptr, frame.get(), &at);
    return frame;
}

// The largest colour difference between the drawn frame and the expected one.
int LargestDifference(const SceneWithCamera& s, const SDL_Surface& expected) {
    SurfacePtr drawn(
        SDL_CreateRGBSurfaceWithFormat(0, expected.w, expected.h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_RenderReadPixels(s.target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, drawn->pixels,
                         drawn->pitch);
    int largest = 0;
    for (int y = 0; y < expected.h; ++y)
        for (int x = 0; x < expected.w; ++x)
            for (int c = 0; c < 3; ++c) {
                int a = static_cast<Uint8*>(drawn->pixels)[y * drawn->pitch + x * 4 + c];
                int b = static_cast<const Uint8*>(expected.pixels)[y * expected.pitch + x * 4 + c];
                largest = std::max(largest, std::abs(a - b));
            }
    return largest;
}

constexpr SDL_Color kBackground{40, 90, 60, 255};

// A picture of `width` x `height` natural pixels shown 10 pixels per world unit on a frame of
// 100 x 100, as big as its natural size when `pixelsPerUnit` is 10.
struct OneSprite {
    OneSprite(int width, int height, int frameWidth = 100) : s(frameWidth, 100, 5) {
        s.camera->backgroundColor = {kBackground.r / 255.0f, kBackground.g / 255.0f,
                                     kBackground.b / 255.0f, 1};
        svg = StripedSvg(width, height);
        assets.Write("striped.svg", svg);
        sprite = engine::Sprite::Load(assets.Path("striped.svg"));
        sprite->pixelsPerUnit = 10;
        renderer = s.AddSprite("striped", sprite, {0, 0});
    }
    TempAssets assets;
    SceneWithCamera s;
    std::string svg;
    std::shared_ptr<engine::Sprite> sprite;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST(ExactCopies, ASpriteAtItsRasterSizeIsCopiedPixelForPixel) {
    OneSprite one(64, 32);  // 64 x 32 pixels on screen, a raster size of its own
    SurfacePtr raster = Rasterise(one.svg, 64);
    ASSERT_TRUE(raster);
    one.s.Draw();
    EXPECT_LE(LargestDifference(one.s, *Expected(100, 100, kBackground, *raster, 18, 34)), 1);
    one.renderer->flipX = true;
    one.s.Draw();
    SurfacePtr mirrored = Mirrored(*raster);
    EXPECT_LE(LargestDifference(one.s, *Expected(100, 100, kBackground, *mirrored, 18, 34)), 1);
    EXPECT_EQ(one.sprite->rasterisations(), 1u);
}

TEST(ExactCopies, AWidePictureIsDrawnInTilesOnlyWhereItShows) {
    // 4096 x 1024 natural pixels drawn at 2048 x 512 (a raster size), its left edge 474 pixels
    // off the frame's left side: of its four tiles the first two show, on a frame 300 wide.
    OneSprite wide(4096, 1024, 300);
    wide.sprite->pixelsPerUnit = 20;
    wide.renderer->transform().SetPosition({40, 0});
    SurfacePtr raster = Rasterise(wide.svg, 2048);
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->h, 512);
    SurfacePtr mirrored = Mirrored(*raster);
    wide.s.Draw();
    EXPECT_LE(LargestDifference(wide.s, *Expected(300, 100, kBackground, *raster, -474, -206)), 1);
    wide.renderer->flipX = true;
    wide.s.Draw();
    EXPECT_LE(LargestDifference(wide.s, *Expected(300, 100, kBackground, *mirrored, -474, -206)),
              1);
    // Two tiles each way were made, none of the two that never showed, each way from a raster
    // of only the columns they read, never the whole.
    EXPECT_EQ(engine::TextureCache::Count(wide.sprite.get()), 4u);
    EXPECT_EQ(wide.sprite->rasterisations(), 2u);
}

TEST(ExactCopies, ANearZeroTurnDrawsLikeNoTurnAndARealOneTurns) {
    OneSprite one(64, 32);
    auto drawnAt = [&](float degrees) {
        one.renderer->transform().SetRotation(degrees);
        one.s.Draw();
        SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_RenderReadPixels(one.s.target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             frame->pixels, frame->pitch);
        return frame;
    };
    SurfacePtr upright = drawnAt(0);
    for (float nearlyUpright : {0.00005f, -0.00005f, 360.00005f, 0.3f}) {
        SurfacePtr turned = drawnAt(nearlyUpright);
        EXPECT_EQ(0,
                  std::memcmp(upright->pixels, turned->pixels, std::size_t(100 * upright->pitch)))
            << nearlyUpright << " degrees";
    }
    SurfacePtr turned = drawnAt(10);
    EXPECT_NE(0, std::memcmp(upright->pixels, turned->pixels, std::size_t(100 * upright->pitch)));
}

TEST(ExactCopies, ABreathingSpriteIsRasterisedOncePerSizeStepNeverPerFrame) {
    OneSprite one(160, 160, 200);  // 160 pixels across, breathing by up to 3 %
    auto breathe = [&](int frames, int from) {
        for (int f = from; f < from + frames; ++f) {
            float breath = 0.5f + 0.5f * std::sin(float(f) * 6.2832f / 90);  // every 1.5 s
            one.renderer->pose.scale = {1 + 0.03f * breath, 1 + 0.02f * breath};
            one.s.Draw();
        }
    };
    breathe(90, 0);  // one whole breath
    const std::size_t rasters = one.sprite->rasterisations();
    const std::size_t textures = engine::TextureCache::Count(one.sprite.get());
    EXPECT_LE(rasters, 2u) << "160 to 165 pixels: at most two size steps";
    EXPECT_LE(textures, engine::ExactCopies::kKeptSizes);
    breathe(900, 90);  // ten more breaths: nothing new is rasterised or made
    EXPECT_EQ(one.sprite->rasterisations(), rasters);
    EXPECT_EQ(engine::TextureCache::Count(one.sprite.get()), textures);
}

}  // namespace
