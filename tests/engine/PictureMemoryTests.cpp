// The pictures the drawing keeps (rasters and exact-size copies) share one byte budget: views
// that closed give their pixels back, a picture let go is made again with the same pixels, and
// pictures in use are never pushed out by each other, however small the budget.
#include <SDL.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ExactCopies.h"
#include "engine/GameObject.h"
#include "engine/OffscreenRenderer.h"
#include "engine/PictureMemory.h"
#include "engine/SparePictures.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextureCache.h"

namespace {

using engine::PictureMemory;
using test::SceneWithCamera;
using test::TempAssets;

// Sets the budget for one test and puts the game's back after it. Nothing let go is set
// aside meanwhile: what is let go is made again, as these tests count.
struct Budget {
    explicit Budget(std::size_t bytes) {
        PictureMemory::SetBudget(bytes);
        engine::SparePictures::SetShare(0);
    }
    ~Budget() {
        PictureMemory::SetBudget(PictureMemory::kBudget);
        engine::SparePictures::SetShare(engine::SparePictures::kBytes);
    }
};

// A picture with detail that any resampling would show: stripes, a see-through disc.
std::string Striped(const char* colour, int stripes) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\" viewBox=\"0 0 64 "
        "48\"><rect width=\"64\" height=\"48\" fill=\"#f0d0a0\"/>";
    for (int x = 0; x < 64; x += 64 / stripes)
        svg += "<rect x=\"" + std::to_string(x) + "\" width=\"2\" height=\"48\" fill=\"" + colour +
               "\"/>";
    return svg +
           "<circle cx=\"20\" cy=\"24\" r=\"14\" fill=\"#2040c0\" fill-opacity=\"0.5\"/></svg>";
}

std::vector<Uint8> FramePixels(const SceneWithCamera& s) {
    std::vector<Uint8> pixels(100 * 100 * 4);
    SDL_RenderReadPixels(s.target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         100 * 4);
    return pixels;
}

// A few views of three pictures each, as a player opens one after another: each picture drawn
// at a size of its own, 10 pixels per world unit on a frame of 100 x 100.
struct Views {
    static constexpr int kViews = 4;
    static constexpr int kPerView = 3;

    // `scale`: each picture drawn that many times larger (a large view's pictures).
    explicit Views(float scale = 1) {
        const char* colours[] = {"#203080", "#802030", "#308020", "#806020"};
        for (int v = 0; v < kViews; ++v) {
            views.push_back(s.scene.CreateGameObject("View" + std::to_string(v)));
            for (int p = 0; p < kPerView; ++p) {
                std::string file = "v" + std::to_string(v) + "p" + std::to_string(p) + ".svg";
                assets.Write(file, Striped(colours[v], 4 + 4 * p));
                auto sprite = engine::Sprite::Load(assets.Path(file));
                sprite->pixelsPerUnit = 10 - 2 * float(p);  // 64, 80 and 107 pixels wide
                engine::GameObject* o = s.scene.CreateGameObject(file, views.back());
                auto* r = o->AddComponent<engine::SpriteRenderer>();
                r->sprite = sprite;
                r->sortingOrder = p;
                o->transform().localScale = {scale, scale};
                sprites.push_back(std::move(sprite));
            }
            views.back()->SetActive(false);
        }
    }

    // Shows one view alone (none for -1) for a number of frames; the pixels of its last frame.
    std::vector<Uint8> Show(int view, int frames) {
        for (int v = 0; v < kViews; ++v)
            views[std::size_t(v)]->SetActive(v == view);
        for (int f = 0; f < frames; ++f) {
            s.Frames(1);
            s.Draw();
            largest = std::max(largest, PictureMemory::BytesKept());
        }
        return FramePixels(s);
    }

    std::size_t Rasterisations(int view) const {
        std::size_t count = 0;
        for (int p = 0; p < kPerView; ++p)
            count += sprites[std::size_t(view * kPerView + p)]->rasterisations();
        return count;
    }

    TempAssets assets;
    SceneWithCamera s;
    std::vector<engine::GameObject*> views;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::size_t largest = 0;  // bytes kept at the end of any frame shown
};

// How much one view keeps when nothing needs its room: its copies and its rasters.
std::size_t OneViewBytes(float scale = 1) {
    Views alone(scale);
    const std::size_t before = PictureMemory::BytesKept();
    alone.Show(0, 3);
    return PictureMemory::BytesKept() - before;
}

TEST(PictureMemory, ClosedViewsGiveTheirPicturesBackAndReopenWithTheSamePixels) {
    const std::size_t oneView = OneViewBytes();
    ASSERT_GT(oneView, 0u);
    // Room for two views: the one open and the one that has just closed, which stays a while
    // in case it comes back at once.
    Budget budget(2 * oneView);
    Views views;
    const long visit = PictureMemory::kUnusedFrames + 30;
    std::vector<std::vector<Uint8>> firstLook;
    for (int v = 0; v < Views::kViews; ++v)
        firstLook.push_back(views.Show(v, int(visit)));
    EXPECT_LE(views.largest, 2 * oneView) << "the budget holds as views open one after another";
    EXPECT_EQ(engine::TextureCache::Count(views.sprites[0].get()), 0u)
        << "the first view, long closed, has let its copies go";
    for (int v = 0; v < Views::kViews; ++v) {
        const std::size_t rasters = views.Rasterisations(v);
        EXPECT_EQ(views.Show(v, int(visit)), firstLook[std::size_t(v)]) << "view " << v << " again";
        EXPECT_EQ(views.Rasterisations(v), rasters + Views::kPerView)
            << "view " << v << "'s pictures were made again from their source";
    }
    EXPECT_LE(views.largest, 2 * oneView);
}

TEST(PictureMemory, AViewThatClosedMakesRoomForTheNextAtOnce) {
    // Pictures of 160 to 270 pixels: small copies keep their usual while.
    const float large = 2.5f;
    const std::size_t oneView = OneViewBytes(large);
    Views views(large);
    // The room under the views, drawn in every frame.
    const std::size_t before = PictureMemory::BytesKept();
    views.s.AddSprite("room",
                      engine::Sprite::Load(views.assets.Write("room.svg", Striped("#000", 2))),
                      {0, 0}, -1);
    views.Show(-1, 1);
    const std::size_t room = PictureMemory::BytesKept() - before;
    Budget budget(before + room + oneView);
    views.Show(0, 60);  // open for a second, then closed
    views.Show(-1, 3);
    views.largest = 0;
    views.Show(1, 10);
    EXPECT_LE(views.largest, before + room + oneView)
        << "the next view fits where the closed one was";
    EXPECT_EQ(engine::TextureCache::Count(views.sprites[0].get()), 0u);
}

TEST(PictureMemory, APulsingPictureKeepsItsSizesWhereNothingFits) {
    Budget budget(1);
    TempAssets assets;
    SceneWithCamera s;
    const std::string svg = Striped("#203080", 8);
    engine::SpriteRenderer* pulsing =
        s.AddSprite("pulsing", engine::Sprite::Load(assets.Write("p.svg", svg)), {0, 0});
    // Beside it a picture grows by two pixels a frame (a particle), asking for room every frame.
    engine::SpriteRenderer* growing =
        s.AddSprite("growing", engine::Sprite::Load(assets.Write("g.svg", svg)), {2, 2});
    pulsing->sprite->pixelsPerUnit = growing->sprite->pixelsPerUnit = 10;  // 64 px wide at scale 1
    int frames = 0;
    // Three sizes a few pixels apart, five frames each, over and over (a breathing machine).
    auto pulse = [&](int cycles) {
        for (int f = 0; f < cycles * 15; ++f, ++frames) {
            const float scale = 3 * (1.0f + 0.05f * float(f / 5 % 3));  // about 200 px
            pulsing->gameObject().transform().localScale = {scale, scale};
            const float grown = float(20 + 2 * frames) / 64;
            growing->gameObject().transform().localScale = {grown, grown};
            s.Frames(1);
            s.Draw();
        }
    };
    pulse(1);
    const std::size_t tiles = engine::ExactCopies::TilesMade();
    const int cycles = 2 * int(PictureMemory::kUnusedFrames) / 15;
    pulse(cycles);
    EXPECT_EQ(engine::ExactCopies::TilesMade() - tiles, std::size_t(cycles * 15))
        << "only the growing picture's copies were made, none of the pulsing one's again";
}

TEST(PictureMemory, PicturesInUseStayPastTheBudgetAndTheirRastersGo) {
    Budget budget(1);  // nothing fits
    Views views;
    const std::size_t othersCopies = engine::ExactCopies::BytesKept();
    const std::size_t othersKept = PictureMemory::BytesKept();
    for (engine::GameObject* view : views.views)
        view->SetActive(true);
    for (int f = 0; f < 3; ++f) {
        views.s.Frames(1);
        views.s.Draw();
    }
    const std::size_t tiles = engine::ExactCopies::TilesMade();
    std::size_t rasters = 0;
    for (const auto& sprite : views.sprites)
        rasters += sprite->rasterisations();
    EXPECT_EQ(rasters, views.sprites.size()) << "each picture rasterised once";
    // Every picture is drawn every frame: none is pushed out by another, so nothing is made
    // again, frame after frame, whatever the budget.
    for (int f = 0; f < 2 * PictureMemory::kUnusedFrames; ++f) {
        views.s.Frames(1);
        views.s.Draw();
    }
    EXPECT_EQ(engine::ExactCopies::TilesMade(), tiles);
    std::size_t rastersAfter = 0;
    for (const auto& sprite : views.sprites)
        rastersAfter += sprite->rasterisations();
    EXPECT_EQ(rastersAfter, rasters);
    // What is kept is the copies that are drawn, and at most the raster made last: the others
    // went as soon as their copies were made.
    const std::size_t largestRaster = 112 * 84 * 4;
    EXPECT_LE(PictureMemory::BytesKept() - othersKept,
              engine::ExactCopies::BytesKept() - othersCopies + largestRaster);
}

TEST(PictureMemory, ARendererThatGoesTakesItsCopiesWithIt) {
    TempAssets assets;
    auto sprite = engine::Sprite::Load(assets.Write("alone.svg", Striped("#203080", 8)));
    ASSERT_TRUE(sprite);
    const std::size_t others = engine::ExactCopies::BytesKept();
    // A picture drawn alone on renderers made and destroyed one after another (a preview, a
    // benchmark's reference frame): each one's copy counts while it lives and not after, even
    // when the next renderer is given the same address.
    std::size_t whileDrawn = 0;
    for (int i = 0; i < 3; ++i) {
        engine::OffscreenRenderer alone(64, 48);
        sprite->Draw(alone.renderer(), SDL_FRect{0, 0, 64, 48}, SDL_Color{255, 255, 255, 255});
        const std::size_t kept = engine::ExactCopies::BytesKept() - others;
        EXPECT_GE(kept, std::size_t(64 * 48 * 4)) << "renderer " << i;
        if (i == 0) whileDrawn = kept;
        EXPECT_EQ(kept, whileDrawn) << "renderer " << i << " counts its own copy only";
    }
    EXPECT_EQ(engine::ExactCopies::BytesKept(), others);
}

}  // namespace
