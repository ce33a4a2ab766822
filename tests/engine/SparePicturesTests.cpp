// Pictures that a full budget lets go are set aside and taken back when wanted again: the
// frames are the same to the byte as when they are made again from their source (the budget
// keeps and lets go exactly the same), and the pictures are made far less often.
#include <SDL.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ExactCopies.h"
#include "engine/PictureMemory.h"
#include "engine/SparePictures.h"

namespace {

using engine::PictureMemory;
using engine::SparePictures;
using test::SceneWithCamera;
using test::TempAssets;

constexpr int kSide = 160;  // of the frame, pixels

// Detail that a picture of another size or another raster would show: stripes of their own
// width and colour, a see-through disc.
std::string Detailed(int picture) {
    const char* colours[] = {"#203080", "#802030", "#308020", "#806020", "#602080"};
    const int stripes = 4 + 3 * picture;
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\" "
        "viewBox=\"0 0 64 48\"><rect width=\"64\" height=\"48\" fill=\"#f0d0a0\"/>";
    for (int x = 0; x < 64; x += 64 / stripes)
        svg += "<rect x=\"" + std::to_string(x) + "\" width=\"1.5\" height=\"48\" fill=\"" +
               colours[picture % 5] + "\"/>";
    return svg + "<circle cx=\"" + std::to_string(16 + 6 * picture) +
           "\" cy=\"24\" r=\"13\" fill=\"#2040c0\" fill-opacity=\"0.45\"/></svg>";
}

struct Case {
    const char* name;
    unsigned seed;
    int pictures;
    int sizes;  // sizes a picture is drawn at, apart by `step` of its scale
    float step;
    bool turned;    // some drawn turned, as particles are
    bool mirrored;  // some drawn mirrored, as pets facing left are
    std::size_t budget;
};

// What a play of frames drew, and how often pictures were made for it.
struct Played {
    std::vector<std::vector<Uint8>> frames;
    std::size_t rasterisations = 0;
    std::size_t tiles = 0;
    std::size_t largestSpare = 0;  // bytes set aside at the end of any frame
};

// Pictures drawn at sizes picked at random each frame (breathing parts, growing particles)
// under a budget that cannot hold them, with `share` bytes to set aside.
Played Play(const Case& c, std::size_t share) {
    PictureMemory::SetBudget(c.budget);
    SparePictures::SetShare(share);
    Played played;
    {
        TempAssets assets;
        SceneWithCamera s(kSide, kSide, 8);
        std::vector<engine::SpriteRenderer*> renderers;
        for (int p = 0; p < c.pictures; ++p) {
            const std::string file = "p" + std::to_string(p) + ".svg";
            auto sprite = engine::Sprite::Load(assets.Write(file, Detailed(p)));
            sprite->pixelsPerUnit = 10;
            renderers.push_back(s.AddSprite(file, sprite, {float(p % 3) - 1, float(p / 3) - 1}, p));
            renderers.back()->flipX = c.mirrored && p % 2 == 1;
        }
        std::mt19937 random(c.seed);
        const std::size_t tiles = engine::ExactCopies::TilesMade();
        for (int frame = 0; frame < 150; ++frame) {
            for (std::size_t p = 0; p < renderers.size(); ++p) {
                engine::Transform& t = renderers[p]->gameObject().transform();
                const float scale =
                    1.0f + c.step * float(std::uniform_int_distribution<int>(0, c.sizes)(random));
                t.localScale = {scale, scale};
                if (c.turned && p % 2 == 0)
                    t.localRotation = std::uniform_real_distribution<float>(-25, 25)(random);
            }
            s.Frames(1);
            s.Draw();
            played.largestSpare = std::max(played.largestSpare, SparePictures::BytesKept());
            std::vector<Uint8> pixels(std::size_t(kSide) * kSide * 4);
            SDL_RenderReadPixels(s.target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                 pixels.data(), kSide * 4);
            played.frames.push_back(std::move(pixels));
        }
        played.tiles = engine::ExactCopies::TilesMade() - tiles;
        for (engine::SpriteRenderer* r : renderers)
            played.rasterisations += r->sprite->rasterisations();
    }
    PictureMemory::SetBudget(PictureMemory::kBudget);
    SparePictures::SetShare(SparePictures::kBytes);
    return played;
}

std::size_t BytesDiffering(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

TEST(SparePictures, PicturesTakenBackDrawTheFramesOfPicturesMadeAgain) {
    const Case cases[] = {
        // Sizes a few pixels apart over several raster steps; nothing fits.
        {"upright", 1, 3, 12, 0.06f, false, false, 1},
        {"turned and mirrored", 2, 4, 16, 0.05f, true, true, 1},
        // Sizes a pixel or two apart (copies a pixel off stand in), a budget of a few copies.
        {"near sizes", 3, 5, 20, 0.02f, true, false, 64 * 1024},
        {"mirrored near sizes", 4, 4, 10, 0.03f, false, true, 96 * 1024},
    };
    for (const Case& c : cases) {
        const Played plain = Play(c, 0);
        const Played spared = Play(c, SparePictures::kBytes);
        ASSERT_EQ(plain.frames.size(), spared.frames.size());
        std::size_t differing = 0;
        for (std::size_t f = 0; f < plain.frames.size(); ++f)
            differing += BytesDiffering(plain.frames[f], spared.frames[f]);
        EXPECT_EQ(differing, 0u) << c.name;
        EXPECT_LT(spared.rasterisations * 2, plain.rasterisations) << c.name;
        EXPECT_LT(spared.tiles * 2, plain.tiles) << c.name;
    }
}

TEST(SparePictures, TheShareHoldsWhatFitsAndGoesWithItsPictures) {
    const Case c{"share", 5, 5, 20, 0.04f, false, false, 256 * 1024};
    const std::size_t share = 4 * 96 * 72 * 4;  // a few of the pictures
    const Played small = Play(c, share);
    const Played plain = Play(c, 0);
    EXPECT_GT(small.largestSpare, 0u);
    EXPECT_LE(small.largestSpare, share);
    // Rasters, which cost most to make again, are the last to go from a full share.
    EXPECT_LT(small.rasterisations, plain.rasterisations) << "some were taken back";
    EXPECT_EQ(SparePictures::BytesKept(), 0u) << "what the pictures set aside went with them";
}

}  // namespace
