// The lighting pass over the world and the colour filter over the finished picture.
#include <cstring>

#include "RenderTestKit.h"
#include "engine/ColorFilter.h"
#include "engine/ColorFilterSystem.h"
#include "engine/Graphics.h"
#include "engine/Light2D.h"
#include "engine/LightSystem.h"
#include "engine/RenderOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EmojiSet.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Light2D;
using test::Near;
using test::SceneWithCamera;

// A white room 10 x 10 world units across, 10 pixels per unit.
struct LitRoom {
    SceneWithCamera s;
    LitRoom() { s.camera->backgroundColor = engine::Color::White(); }

    Light2D* AddLight(Light2D::Type type, float intensity, engine::Vector2 at = {},
                      float radius = 3) {
        return s.AddLight(type, intensity, at, radius);
    }
    int Red(int x, int y) const { return s.Pixel(x, y).r; }
};

TEST(Light2D, AtNightTheRoomIsDarkAwayFromTheLamp) {
    LitRoom room;
    room.AddLight(Light2D::Type::Global, 0.2f);
    room.AddLight(Light2D::Type::Point, 0.8f, {0, 0}, 3);
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(50, 50), {255, 255, 255, 255}));  // under the lamp
    EXPECT_TRUE(Near(room.s.Pixel(95, 5), {51, 51, 51, 255}));      // far away: the global light
    EXPECT_TRUE(Near(room.s.Pixel(50, 85), {51, 51, 51, 255}));     // just past its radius
    // Brightness falls off steadily from the lamp to its radius.
    int previous = 256;
    for (int x = 50; x <= 80; x += 5) {
        EXPECT_LE(room.Red(x, 50), previous) << "at x = " << x;
        previous = room.Red(x, 50);
    }
    EXPECT_GT(room.Red(65, 50), 60);
    EXPECT_LT(room.Red(65, 50), 250);
}

TEST(Light2D, TheGlobalLightsSetTheBrightnessOfEverything) {
    LitRoom room;
    Light2D* day = room.AddLight(Light2D::Type::Global, 0.5f);
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(10, 10), {128, 128, 128, 255}));
    EXPECT_TRUE(Near(room.s.Pixel(50, 50), {128, 128, 128, 255}));
    room.AddLight(Light2D::Type::Global, 0.25f)->color = {1, 0, 0, 1};
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(10, 10), {191, 128, 128, 255}));
    // Switched off lights count for nothing; a scene whose lights are all off is drawn unlit.
    for (Light2D* l : room.s.scene.FindObjectsOfType<Light2D>())
        l->SetEnabled(false);
    (void)day;
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(10, 10), {255, 255, 255, 255}));
}

TEST(Light2D, APointLightAddsItsColourWithinItsRadius) {
    LitRoom room;
    Light2D* lamp = room.AddLight(Light2D::Type::Point, 1, {-2, 0}, 1);
    lamp->color = {1, 0.5f, 0, 1};
    lamp->innerRadius = 0.5f;  // full brightness near the lamp
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(30, 50), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(room.s.Pixel(60, 50), {0, 0, 0, 255}));  // no global light: darkness
    // The light follows its object.
    lamp->transform().SetPosition({1, 0});
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(60, 50), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(room.s.Pixel(30, 50), {0, 0, 0, 255}));
}

// Stands in for the interface: a white square drawn in the interface's pass.
class InterfacePass final : public engine::SceneSystem {
public:
    void Render(engine::Scene&, engine::Graphics& g) override {
        SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(g.renderer, 255, 255, 255, 255);
        SDL_Rect square{0, 0, 20, 20};
        SDL_RenderFillRect(g.renderer, &square);
    }
    int RenderOrder() const override { return engine::RenderOrder::UI; }
};

TEST(Light2D, LightsDoNotDarkenTheInterfaceButTheColourFilterTintsIt) {
    LitRoom room;
    room.s.scene.System<InterfacePass>();
    room.AddLight(Light2D::Type::Global, 0.2f);
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(10, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(room.s.Pixel(60, 60), {51, 51, 51, 255}));
    room.s.scene.CreateGameObject("volume")->AddComponent<engine::ColorFilter>()->color = {
        0.5f, 0.5f, 0.5f, 1};
    room.s.Draw();
    EXPECT_TRUE(Near(room.s.Pixel(10, 10), {128, 128, 128, 255}));
    EXPECT_TRUE(Near(room.s.Pixel(60, 60), {26, 26, 26, 255}));
}

// A pass between the light and the filter that cannot tell where it draws (it draws nothing):
// with it in the scene, the light and the filter go over the frame one after the other.
class UntoldPass final : public engine::SceneSystem {
public:
    int RenderOrder() const override { return engine::RenderOrder::UI + 1; }
};

// The room at night under an interface of every kind the game draws: a see-through band, a
// picture kept in proportion, a bar filled in part, a mask cutting a picture, labels running
// out of their rectangles (one centred, wider than its rectangle on both sides, one with an
// emoji) and a fitted one, and a white panel.
class NightUnderInterface : public ::testing::Test {
protected:
    NightUnderInterface() : s(270, 480, 8) {
        engine::ui::EmojiSet::SetSource({.folder = "art", .mapFile = "emoji-map.txt"});
        std::ofstream(folder / "stripes.svg") << test::SplitSquareSvg("#e0a040", "#3070c0");
        auto stripes = engine::Sprite::Load((folder / "stripes.svg").string());
        s.camera->backgroundColor = {0.9f, 0.85f, 0.7f, 1};
        for (int i = 0; i < 5; ++i)
            s.AddSprite("s", stripes, {-4.0f + 2.0f * float(i), -6.0f + 3.0f * float(i)});
        s.AddLight(engine::Light2D::Type::Global, 0.3f, {0, 0}, 0);
        s.AddLight(engine::Light2D::Type::Point, 0.8f, {2, 3}, 4)->color = {1, 0.9f, 0.6f, 1};
        s.scene.CreateGameObject("night")->AddComponent<engine::ColorFilter>()->color = {
            0.825f, 0.8f, 1, 1};
        engine::ui::Canvas::Of(s.scene);
        Panel("band", 0, 880, 540, 80, nullptr)->color = {40, 40, 60, 140};
        engine::ui::Image* picture = Panel("picture", 20, 600, 160, 90, nullptr);
        picture->sprite = stripes;
        picture->preserveAspect = true;
        engine::ui::Image* bar = Panel("bar", 300, 600, 200, 40, nullptr);
        bar->fillAmount = 0.37f;
        engine::GameObject* mask = s.Element("mask", 60, 300, 90, 90);
        mask->AddComponent<engine::ui::Mask>();
        Panel("masked", -30, -20, 200, 160, mask)->sprite = stripes;
        Label("running out to the right, far beyond", 10, 200, 60, 30)->wrap = false;
        engine::ui::Text* centred = Label("wider than its place \U0001F436", 250, 120, 40, 40);
        centred->wrap = false;
        centred->horizontalAlign = engine::ui::HorizontalAlign::Center;
        engine::ui::Text* fitted = Label("fitted into a small box", 400, 40, 100, 30);
        fitted->bestFit = true;
        fitted->fontSize = 60;
        Panel("white", 440, 700, 60, 60, nullptr);
    }

    ~NightUnderInterface() override { engine::ui::EmojiSet::SetSource({}); }

    engine::ui::Image* Panel(const char* name, float x, float y, float w, float h,
                             engine::GameObject* parent) {
        return s.Element(name, x, y, w, h, parent)->AddComponent<engine::ui::Image>();
    }
    engine::ui::Text* Label(const char* text, float x, float y, float w, float h) {
        auto* label = s.Element("label", x, y, w, h)->AddComponent<engine::ui::Text>();
        label->text = text;
        label->color = {250, 250, 240, 255};
        return label;
    }

    // The frame's pixels after a frame of the scene and its drawing.
    std::vector<Uint8> Drawn() {
        s.Frames(1);
        s.Draw();
        const SDL_Surface& frame = *s.target.graphics().pixels;
        std::vector<Uint8> bytes(std::size_t(frame.w) * 4 * std::size_t(frame.h));
        for (int y = 0; y < frame.h; ++y)
            std::memcpy(&bytes[std::size_t(y) * std::size_t(frame.w) * 4],
                        static_cast<const Uint8*>(frame.pixels) + y * frame.pitch,
                        std::size_t(frame.w) * 4);
        return bytes;
    }
    std::uint64_t TintedWhileLit() {
        return s.scene.System<engine::ColorFilterSystem>().framesTintedWhileLit();
    }

    test::ScratchDir folder{"night-interface"};
    test::SceneWithCamera s;
};

TEST_F(NightUnderInterface, TheLightAndTheFilterInOneSweepDrawTheSameFrameAsApart) {
    const std::vector<Uint8> together = Drawn();
    EXPECT_EQ(TintedWhileLit(), 1u);
    s.scene.System<UntoldPass>();
    const std::vector<Uint8> apart = Drawn();
    EXPECT_EQ(TintedWhileLit(), 1u) << "a pass that cannot tell keeps the two apart";
    ASSERT_EQ(together.size(), apart.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < together.size(); ++i)
        differ += together[i] != apart[i];
    EXPECT_EQ(differ, 0u);
    // The interface is tinted by the night but not darkened by the room's light.
    EXPECT_TRUE(Near(s.Pixel(235, 115), {210, 204, 255, 255}, 0));
}

TEST(ColorFilter, MultipliesEveryPixelByItsColour) {
    SceneWithCamera s;
    s.camera->backgroundColor = {200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1};
    auto* night = s.scene.CreateGameObject("volume")->AddComponent<engine::ColorFilter>();
    s.Draw();  // white: no change
    EXPECT_TRUE(Near(s.Pixel(50, 50), {200, 100, 50, 255}, 1));
    night->color = {0.825f, 0.8f, 1, 1};
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(50, 50), {165, 80, 50, 255}, 1));
    EXPECT_TRUE(Near(s.Pixel(0, 99), {165, 80, 50, 255}, 1));  // the whole picture
    auto* second = s.scene.CreateGameObject("dim")->AddComponent<engine::ColorFilter>();
    second->color = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(s.scene.System<engine::ColorFilterSystem>().CombinedColor(),
              (engine::Color{0.4125f, 0.4f, 0.5f, 1}));
    night->SetEnabled(false);
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(50, 50), {100, 50, 25, 255}, 1));
}

}  // namespace
