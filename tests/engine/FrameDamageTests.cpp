// A frame drawn again only where it changed since the last one gives exactly the pixels of a
// whole redraw: a seeded room (an opaque wall and floor, see-through pictures, a turned and a
// tinted one, lights, the night filter, an interface) changed one way at a time, drawn both ways.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ColorFilter.h"
#include "engine/Compositor.h"
#include "engine/FrameDamage.h"
#include "engine/Light2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::software::FrameDamage;

constexpr int kWidth = 180, kHeight = 320;

// A picture in memory with SDL's software renderer over it, as a window's or a headless frame.
struct Pixels {
    explicit Pixels(Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        engine::software::AttachFrame(renderer, surface);
    }
    ~Pixels() {
        engine::software::AttachFrame(renderer, nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    engine::Graphics graphics() const { return {renderer, kWidth, kHeight, surface}; }
    // The first pixel that differs from another picture's, or -1.
    int FirstDifference(const Pixels& other) const {
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
            const auto* b =
                static_cast<const Uint32*>(other.surface->pixels) + y * other.surface->pitch / 4;
            for (int x = 0; x < kWidth; ++x)
                if (a[x] != b[x]) return y * kWidth + x;
        }
        return -1;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The room of the test: 18 x 32 world units at 10 pixels a unit.
struct Room {
    test::TempAssets assets;
    test::SceneWithCamera s{kWidth, kHeight, 16};
    std::vector<engine::SpriteRenderer*> pictures;
    engine::SpriteRenderer* hidden = nullptr;
    engine::Light2D* lamp = nullptr;
    engine::ColorFilter* night = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* band = nullptr;

    std::shared_ptr<engine::Sprite> Png(const std::string& name, int w, int h, SDL_Color left,
                                        SDL_Color right) {
        test::WriteSplitPng(assets.Path(name + ".png"), w, h, left, right);
        auto sprite = engine::Sprite::Load(assets.Path(name + ".png"));
        sprite->pixelsPerUnit = 10;
        return sprite;
    }

    Room() {
        s.camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        // The wall and the floor cover all but a band on the right, where the clear shows.
        s.AddSprite("wall", Png("wall", 160, 200, {200, 180, 150, 255}, {190, 170, 140, 255}),
                    {-1, 6}, -10);
        s.AddSprite("floor", Png("floor", 160, 120, {120, 90, 60, 255}, {110, 80, 50, 255}),
                    {-1, -10}, -10);
        std::mt19937 random(20);
        std::uniform_real_distribution<float> x(-8, 8), y(-14, 14);
        for (int i = 0; i < 10; ++i) {
            auto sprite = Png("thing" + std::to_string(i), 20 + 3 * i, 30 - i,
                              {Uint8(40 * i), 200, 90, Uint8(100 + 15 * i)}, {250, 40, 40, 160});
            pictures.push_back(s.AddSprite("thing", sprite, {x(random), y(random)}, i));
        }
        pictures[3]->transform().SetRotation(30);
        pictures[5]->color = {1, 0.5f, 0.8f, 0.7f};
        hidden = s.AddSprite("hidden", Png("hidden", 25, 25, {0, 0, 255, 200}, {0, 255, 0, 90}),
                             {2, 2}, 4);
        hidden->gameObject().SetActive(false);
        s.AddLight(engine::Light2D::Type::Global, 0.7f, {}, 1);
        lamp = s.AddLight(engine::Light2D::Type::Point, 0.6f, {3, 5}, 6);
        night = s.scene.CreateGameObject("night")->AddComponent<engine::ColorFilter>();
        night->color = {0.9f, 0.8f, 1, 1};
        AddInterface();
        test::RunStandaloneFrame(s.scene);
    }

    void AddInterface() {
        std::filesystem::create_directories(assets.Path("fonts"));
        std::filesystem::copy_file(std::string(QUILLO_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
                                   assets.Path("fonts/DejaVuSans.ttf"));
        band = s.Element("band", 0, 860, 540, 100)->AddComponent<engine::ui::Image>();
        band->color = {20, 20, 60, 150};
        label = s.Element("label", 40, 880, 300, 60)->AddComponent<engine::ui::Text>();
        label->text = "120";
    }
};

struct Change {
    const char* name;
    std::function<void(Room&)> apply;
    enum class Expect { Nothing, Part, Whole } drawn;
};

class FrameDamageTest : public ::testing::TestWithParam<std::tuple<Change, Uint32>> {};

// Frames drawn both ways, the change made before the third: every pixel must agree, and the
// gathered frame must have drawn what the case expects (so a frame always drawn whole, or never
// drawn, cannot pass).

TEST_P(FrameDamageTest, DrawsThePixelsOfAWholeRedraw) {
    const auto& [change, format] = GetParam();
    // Two rooms made alike, one drawn through the gathering, one whole as before.
    Room room, reference;
    Pixels gathered(format), whole(format);
    FrameDamage damage;
    auto draw = [&] {
        engine::Graphics g = gathered.graphics();
        damage.Begin(gathered.renderer, gathered.surface);
        room.s.scene.Render(g);
        EXPECT_TRUE(damage.Finish());
        engine::Graphics w = whole.graphics();
        reference.s.scene.Render(w);
    };
    draw();
    EXPECT_TRUE(damage.drewWhole());  // nothing to compare the first frame with
    draw();
    EXPECT_FALSE(damage.drewWhole());
    EXPECT_TRUE(damage.drawn().empty());
    ASSERT_EQ(gathered.FirstDifference(whole), -1);
    change.apply(room);
    change.apply(reference);
    draw();
    EXPECT_EQ(gathered.FirstDifference(whole), -1) << "first pixel that differs";
    switch (change.drawn) {
        case Change::Expect::Nothing:
            EXPECT_TRUE(damage.drawn().empty());
            EXPECT_FALSE(damage.drewWhole());
            break;
        case Change::Expect::Part:
            EXPECT_FALSE(damage.drewWhole());
            EXPECT_FALSE(damage.drawn().empty());
            break;
        case Change::Expect::Whole:
            EXPECT_TRUE(damage.drewWhole());
            break;
    }
    // One more frame: what the change left behind stays right.
    draw();
    EXPECT_EQ(gathered.FirstDifference(whole), -1);
}

using Expect = Change::Expect;
const Change kChanges[] = {
    {"NothingChanged", [](Room&) {}, Expect::Nothing},
    {"OnePictureMoved",
     [](Room& r) {
         r.pictures[2]->transform().SetPosition({4.37f, -3.2f});
     },
     Expect::Part},
    {"OnePictureMovedIntoTheClearedBand",
     [](Room& r) {
         r.pictures[1]->transform().SetPosition({8.1f, 0.5f});
     },
     Expect::Part},
    {"OneAppeared", [](Room& r) { r.hidden->gameObject().SetActive(true); }, Expect::Part},
    {"OneVanished", [](Room& r) { r.pictures[7]->gameObject().SetActive(false); }, Expect::Part},
    {"ATintChanged", [](Room& r) { r.pictures[5]->color.a = 0.4f; }, Expect::Part},
    {"ATurnChanged", [](Room& r) { r.pictures[3]->transform().SetRotation(47); }, Expect::Part},
    {"TheOrderChanged", [](Room& r) { r.pictures[0]->sortingOrder = 20; }, Expect::Part},
    {"ALightMoved",
     [](Room& r) {
         r.lamp->transform().SetPosition({-2, 1});
     },
     Expect::Whole},
    {"TheFilterChanged",
     [](Room& r) {
         r.night->color = {0.5f, 0.5f, 0.9f, 1};
     },
     Expect::Whole},
    {"TheCameraMoved",
     [](Room& r) {
         r.s.cameraObject->transform().SetPosition({0.3f, 0});
     },
     Expect::Whole},
    {"ALabelChanged", [](Room& r) { r.label->text = "121"; }, Expect::Part},
    {"ABurstOfSmallPictures",  // more changed places than are kept apart before joining
     [](Room& r) {
         auto dot = r.Png("dot", 3, 3, {255, 255, 0, 200}, {255, 128, 0, 255});
         std::mt19937 random(7);
         std::uniform_real_distribution<float> x(-8, 0), y(-14, 14);
         for (int i = 0; i < 60; ++i)
             r.s.AddSprite("dot", dot, {x(random), y(random)}, 30);
         test::RunStandaloneFrame(r.s.scene);
     },
     Expect::Part},
    {"TheInterfaceMoved",
     [](Room& r) {
         r.band->rectTransform()->anchoredPosition = {0, 850};
     },
     Expect::Part},
};

INSTANTIATE_TEST_SUITE_P(Changes, FrameDamageTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            // headless frames and a window's XRGB
                                            ::testing::Values(Uint32(SDL_PIXELFORMAT_RGBA32),
                                                              Uint32(SDL_PIXELFORMAT_RGB888))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == SDL_PIXELFORMAT_RGBA32 ? "Rgba"
                                                                                       : "Xrgb");
                         });

TEST(FrameDamage, AFrameWithSomethingDrawnBySdlIsDrawnAgainWhole) {
    Room room;
    Pixels pixels(SDL_PIXELFORMAT_RGBA32);
    FrameDamage damage;
    engine::Graphics g = pixels.graphics();
    for (int frame = 0; frame < 2; ++frame) {
        damage.Begin(pixels.renderer, pixels.surface);
        room.s.scene.Render(g);
        ASSERT_TRUE(damage.Finish());
    }
    damage.Begin(pixels.renderer, pixels.surface);
    room.s.scene.Render(g);
    SDL_Rect caret{10, 10, 2, 20};
    engine::software::DrawnBySdl(pixels.renderer);  // as a caret drawn by SDL says
    SDL_RenderFillRect(pixels.renderer, &caret);
    EXPECT_FALSE(damage.Finish());
    // The caller drew it whole; the next frame has nothing to compare with.
    damage.Begin(pixels.renderer, pixels.surface);
    room.s.scene.Render(g);
    ASSERT_TRUE(damage.Finish());
    EXPECT_TRUE(damage.drewWhole());
}

}  // namespace
