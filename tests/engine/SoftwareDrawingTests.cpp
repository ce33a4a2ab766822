// Drawing by hand on frames in memory: pictures scaled once (whole or in tiles), the light
// map and the night filter multiplied in one pass. Each is held against what SDL itself draws.
#include <SDL.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ColorFilter.h"
#include "engine/Light2D.h"
#include "engine/SoftwareDrawing.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// A picture with detail in every pixel: gradients, hard edges, see-through parts.
SurfacePtr Pattern(int w, int h) {
    SurfacePtr s = NewSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(x * 255 / std::max(1, w - 1));
            p[1] = Uint8((x / 3 + y / 2) % 2 ? 230 : 20);
            p[2] = Uint8(y * 255 / std::max(1, h - 1));
            p[3] = Uint8((x + y) % 7 == 0 ? 0 : 128 + (x * 31 + y * 17) % 128);
        }
    return s;
}

// The largest difference of any byte, colour and alpha, of two equally sized pictures.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b, int channels = 4) {
    int largest = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int c = 0; c < channels; ++c) {
                int pa = static_cast<const Uint8*>(a.pixels)[y * a.pitch + x * 4 + c];
                int pb = static_cast<const Uint8*>(b.pixels)[y * b.pitch + x * 4 + c];
                largest = std::max(largest, std::abs(pa - pb));
            }
    return largest;
}

TEST(SoftwareDrawing, ScalingMatchesSdlsSmoothScalingToRounding) {
    SurfacePtr source = Pattern(37, 23);
    struct Case {
        int w, h;
    };
    for (Case c : {Case{37, 23}, Case{20, 11}, Case{90, 61}, Case{123, 17}}) {
        SurfacePtr mine(engine::software::Scaled(*source, c.w, c.h, 0, c.w, false));
        SurfacePtr sdls = NewSurface(c.w, c.h);
        ASSERT_TRUE(mine && sdls);
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), nullptr, sdls.get(), nullptr), 0);
        // SDL weighs its two samples in 1/128ths, ours in 1/256ths: across the pattern's hard
        // edges (20 to 230) that is a few levels.
        EXPECT_LE(LargestDifference(*mine, *sdls), 4) << c.w << " x " << c.h;
    }
    // At its own size a picture comes back unchanged.
    SurfacePtr same(engine::software::Scaled(*source, 37, 23, 0, 37, false));
    EXPECT_EQ(LargestDifference(*same, *source), 0);
}

TEST(SoftwareDrawing, AWidePictureMadeInTilesIsExactlyThePictureScaledWhole) {
    SurfacePtr source = Pattern(220, 50);
    for (bool mirrored : {false, true}) {
        SurfacePtr whole(engine::software::Scaled(*source, 1301, 97, 0, 1301, mirrored));
        ASSERT_TRUE(whole);
        for (int left : {0, 512, 1024}) {
            int columns = std::min(512, 1301 - left);
            SurfacePtr tile(engine::software::Scaled(*source, 1301, 97, left, columns, mirrored));
            ASSERT_TRUE(tile);
            ASSERT_EQ(tile->w, columns);
            SDL_Rect part{left, 0, columns, 97};
            SurfacePtr cut = NewSurface(columns, 97);
            SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(whole.get(), &part, cut.get(), nullptr);
            EXPECT_EQ(LargestDifference(*tile, *cut), 0) << "tile at " << left;
        }
    }
    // Mirrored is the same picture read right to left.
    SurfacePtr plain(engine::software::Scaled(*source, 64, 20, 0, 64, false));
    SurfacePtr mirror(engine::software::Scaled(*source, 64, 20, 0, 64, true));
    auto at = [](const SDL_Surface& s, int x, int y) {
        return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch +
                                                x * 4);
    };
    for (int y : {0, 9, 19})
        for (int x : {0, 5, 63})
            EXPECT_EQ(at(*plain, x, y), at(*mirror, 63 - x, y));
}

// A wide picture's raster may exist only in the columns its tiles read: a tile made from those
// columns alone is the tile made from the whole, and columns that miss one it reads make none.
TEST(SoftwareDrawing, ATileMadeFromTheColumnsItReadsIsTheTileMadeFromTheWhole) {
    SurfacePtr source = Pattern(700, 40);
    struct Case {
        int width, left, columns;
        bool mirrored;
    } cases[] = {{733, 512, 221, false},
                 {733, 0, 512, true},
                 {350, 100, 200, false},
                 {1400, 900, 500, true}};
    for (const Case& c : cases) {
        SurfacePtr whole(
            engine::software::Scaled(*source, c.width, 45, c.left, c.columns, c.mirrored));
        int first = 0, count = 0;
        engine::software::SourceColumns(700, c.width, c.left, c.columns, c.mirrored, first, count);
        ASSERT_GT(count, 0);
        ASSERT_LE(first + count, 700);
        SurfacePtr part = NewSurface(count, 40);
        SDL_Rect from{first, 0, count, 40};
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source.get(), &from, part.get(), nullptr);
        SurfacePtr tile(engine::software::ScaledPart(*part, first, 700, c.width, 45, c.left,
                                                     c.columns, c.mirrored));
        ASSERT_TRUE(whole && tile);
        EXPECT_EQ(LargestDifference(*tile, *whole), 0) << c.width << " from " << c.left;
        SurfacePtr tooFew = NewSurface(count - 1, 40);
        EXPECT_FALSE(SurfacePtr(engine::software::ScaledPart(*tooFew, first + 1, 700, c.width, 45,
                                                             c.left, c.columns, c.mirrored)));
    }
}

TEST(SoftwareDrawing, TheLightPassMultipliesEveryPixelOnceAndKeepsAlpha) {
    // A map of 2 x 2 cells over a picture of 8 x 8: known light at the cells' centres, full
    // light and darkness exact, alpha untouched.
    SurfacePtr frame = Pattern(8, 8);
    SurfacePtr before = Pattern(8, 8);
    engine::software::LightMap map{2, 2, {255, 255, 255, 0, 0, 0, 255, 128, 0, 51, 51, 51}};
    ASSERT_TRUE(engine::software::MultiplyByLight(*frame, map));
    auto byte = [](const SDL_Surface& s, int x, int y, int c) {
        return int(static_cast<const Uint8*>(s.pixels)[y * s.pitch + x * 4 + c]);
    };
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(byte(*frame, 0, 0, c), byte(*before, 0, 0, c)) << "full light";
        EXPECT_EQ(byte(*frame, 7, 0, c), 0) << "darkness";
    }
    const int lamp[3] = {255, 128, 0}, dim[3] = {51, 51, 51};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(byte(*frame, 0, 7, c), byte(*before, 0, 7, c) * lamp[c] / 255.0, 1);
        EXPECT_NEAR(byte(*frame, 7, 7, c), byte(*before, 7, 7, c) * dim[c] / 255.0, 1);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(byte(*frame, x, y, 3), byte(*before, x, y, 3));
    // A format that is not four bytes a pixel is refused, untouched.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_FALSE(engine::software::MultiplyByLight(*rgb, map));
}

// Seeded noise in every byte, alpha included.
SurfacePtr Noise(int w, int h, Uint32 format, unsigned seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(random());
    return s;
}

// Stands in for the interface: new pixels in most of each rectangle (the same for the same
// seed), within the frame.
void DrawInterface(SDL_Surface& frame, const std::vector<SDL_Rect>& areas, unsigned seed) {
    std::mt19937 random(seed);
    for (const SDL_Rect& a : areas)
        for (int y = std::max(a.y, 0); y < std::min(a.y + a.h, frame.h); ++y)
            for (int x = std::max(a.x, 0); x < std::min(a.x + a.w, frame.w); ++x)
                if ((x + y) % 3 != 0)
                    for (int c = 0; c < 4; ++c)
                        static_cast<Uint8*>(frame.pixels)[y * frame.pitch + x * 4 + c] =
                            Uint8(random());
}

TEST(SoftwareDrawing, LightAndFilterInOnePassEqualTheTwoPassesWithTheInterfaceBetween) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<SDL_Rect> interface;
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
    };
    const Case cases[] = {
        {"no interface", 37, 21, {}},
        {"part of a row", 53, 20, {{5, 3, 9, 1}}},
        {"whole rows", 40, 24, {{0, 0, 40, 6}, {0, 20, 40, 4}}},
        {"the edges and beyond", 41, 19, {{-3, -2, 8, 5}, {36, 10, 20, 20}, {10, 17, 5, 9}}},
        {"overlapping and touching",
         70,
         30,
         {{4, 4, 20, 10}, {10, 8, 30, 4}, {12, 2, 3, 20}, {40, 8, 9, 4}, {61, 5, 1, 1}}},
        {"everything", 33, 9, {{0, 0, 33, 9}}},
        {"nothing inside", 20, 12, {{20, 0, 5, 5}, {0, 12, 4, 4}, {3, 3, 0, 4}}},
        {"a window's byte order", 45, 16, {{3, 2, 17, 5}}, SDL_PIXELFORMAT_XRGB8888},
    };
    const std::uint8_t r = 210, g = 204, b = 255;  // the room's night
    unsigned seed = 1;
    for (const Case& c : cases) {
        engine::software::LightMap map{(c.w + 3) / 4, (c.h + 3) / 4, {}, 1};
        std::mt19937 random(++seed);
        for (int i = 0; i < map.width * map.height * 3; ++i)
            map.rgb.push_back(i % 7 == 0 ? 255 : i % 11 == 0 ? 0 : std::uint8_t(random()));
        SurfacePtr apart = Noise(c.w, c.h, c.format, seed),
                   together = Noise(c.w, c.h, c.format, seed);
        ASSERT_TRUE(engine::software::MultiplyByLight(*apart, map));
        DrawInterface(*apart, c.interface, seed);
        ASSERT_TRUE(engine::software::MultiplyByColour(*apart, r, g, b));
        engine::software::StretchedLight kept;
        const engine::software::CoveredSpans interface(c.interface, c.w, c.h);
        ASSERT_TRUE(
            engine::software::MultiplyByLightThenColour(*together, map, &kept, r, g, b, interface));
        DrawInterface(*together, c.interface, seed);
        ASSERT_TRUE(engine::software::MultiplyByColour(*together, r, g, b, interface));
        EXPECT_EQ(LargestDifference(*together, *apart), 0) << c.what;
    }
}

// A frame drawn again in parts (where it changed) must get, in each part, the pixels the whole
// pass gives: the passes cut into columns of odd widths, rows in odd bands, against one pass.
TEST(SoftwareDrawing, ThePassesOverPartsOfAFrameGiveEachPixelWhatTheWholePassGives) {
    const int w = 61, h = 23;
    engine::software::LightMap map{16, 6, {}, 1};
    std::mt19937 random(7);
    for (int i = 0; i < map.width * map.height * 3; ++i)
        map.rgb.push_back(std::uint8_t(random()));
    const engine::software::CoveredSpans interface({{3, 2, 17, 5}, {40, 0, 21, 23}}, w, h);
    using Pass = std::function<void(SDL_Surface&, const SDL_Rect*)>;
    const std::pair<const char*, Pass> passes[] = {
        {"light",
         [&](SDL_Surface& f, const SDL_Rect* only) {
             engine::software::MultiplyByLight(f, map, nullptr, only);
         }},
        {"light and colour",
         [&](SDL_Surface& f, const SDL_Rect* only) {
             engine::software::MultiplyByLightThenColour(f, map, nullptr, 210, 204, 255, interface,
                                                         only);
         }},
        {"colour within the interface",
         [&](SDL_Surface& f, const SDL_Rect* only) {
             engine::software::MultiplyByColour(f, 210, 204, 255, interface, only);
         }},
    };
    for (const auto& [what, pass] : passes) {
        SurfacePtr whole = Noise(w, h, SDL_PIXELFORMAT_RGBA32, 5);
        SurfacePtr parts = Noise(w, h, SDL_PIXELFORMAT_RGBA32, 5);
        pass(*whole, nullptr);
        for (int y = 0, bh = 1; y < h; y += bh, bh = bh % 5 + 2)
            for (int x = 0, bw = 1; x < w; x += bw, bw = bw % 9 + 3) {
                const SDL_Rect part{x, y, bw, bh};
                pass(*parts, &part);
            }
        EXPECT_EQ(LargestDifference(*parts, *whole), 0) << what;
    }
}

// The same lit scene drawn into memory twice: lit by hand in one pass, and by the renderer
// stretching the light map over the frame, as a window's renderer does.
class LitSceneBothWays : public ::testing::Test {
protected:
    LitSceneBothWays() : s(160, 240, 12) {
        assets.Write("stripes.svg", test::SplitSquareSvg("#e0a040", "#3070c0"));
        auto stripes = engine::Sprite::Load(assets.Path("stripes.svg"));
        s.camera->backgroundColor = {0.9f, 0.85f, 0.7f, 1};
        for (int i = 0; i < 6; ++i)
            s.AddSprite("s", stripes, {-6.0f + 2.4f * float(i), -4.0f + 1.6f * float(i)})
                ->transform()
                .localScale = {0.3f, 0.3f};
        s.AddLight(engine::Light2D::Type::Global, 0.25f, {0, 0}, 0);
        // Placed so that the renderer's light rectangles fall on whole pixels of its map, which
        // it would otherwise cut to whole pixels.
        s.AddLight(engine::Light2D::Type::Point, 0.8f, {-2, 2}, 4)->color = {1, 0.9f, 0.6f, 1};
        s.AddLight(engine::Light2D::Type::Point, 0.6f, {4, -4}, 4)->innerRadius = 1;
    }

    // The frame, drawn either way.
    SurfacePtr Drawn(bool byHand) {
        engine::Graphics g = s.target.graphics();
        if (!byHand) g.pixels = nullptr;
        s.scene.Render(g);
        SDL_RenderFlush(g.renderer);
        SurfacePtr copy = NewSurface(160, 240);
        SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels,
                             copy->pitch);
        return copy;
    }

    test::TempAssets assets;
    test::SceneWithCamera s;
};

TEST_F(LitSceneBothWays, LightingByHandMatchesTheRenderersStretchedMultiply) {
    SurfacePtr byHand = Drawn(true), byRenderer = Drawn(false);
    EXPECT_LE(LargestDifference(*byHand, *byRenderer, 3), 3);
}

TEST_F(LitSceneBothWays, TheNightFilterByHandMatchesTheRenderersFill) {
    s.scene.CreateGameObject("volume")->AddComponent<engine::ColorFilter>()->color = {0.825f, 0.8f,
                                                                                      1, 1};
    SurfacePtr byHand = Drawn(true), byRenderer = Drawn(false);
    EXPECT_LE(LargestDifference(*byHand, *byRenderer, 3), 4);  // two roundings
}

}  // namespace
