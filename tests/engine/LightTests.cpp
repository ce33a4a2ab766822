// The lighting pass over the world and the colour filter over the finished picture.
#include "RenderTestKit.h"
#include "engine/ColorFilter.h"
#include "engine/ColorFilterSystem.h"
#include "engine/Graphics.h"
#include "engine/Light2D.h"
#include "engine/LightSystem.h"
#include "engine/RenderOrder.h"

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
        engine::GameObject* o = s.scene.CreateGameObject("light");
        o->transform().SetPosition(at);
        auto* light = o->AddComponent<Light2D>();
        light->lightType = type;
        light->intensity = intensity;
        light->radius = radius;
        return light;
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
