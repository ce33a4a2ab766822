#pragma once
// Helpers shared by the drawing, animation, particle, light and audio tests: a throw-away
// assets folder, simple pictures, a scene with a camera over an off-screen picture, frames.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Light2D.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameDriver.h"
#include "support/ScratchDir.h"

namespace test {

// An empty assets folder for one test; the previous folder comes back afterwards.
class TempAssets {
public:
    TempAssets() : m_previous(engine::Paths::AssetsPath()) {
        engine::Paths::SetAssetsPath(m_root.string());
        engine::Resources::ClearCache();
    }
    ~TempAssets() {
        engine::Paths::SetAssetsPath(m_previous);
        engine::Resources::ClearCache();
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string Write(const std::string& relative, const std::string& contents) const {
        std::filesystem::path path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }

private:
    std::string m_previous;
    test::ScratchDir m_scratch{"assets"};
    std::filesystem::path m_root = m_scratch.path();
};

// The game's own assets folder, for tests of the shipped presets and controllers.
class SourceAssets {
public:
    SourceAssets() : m_previous(engine::Paths::AssetsPath()) {
        engine::Paths::SetAssetsPath(std::string(QUILLO_SOURCE_DIR) + "/assets");
        engine::Resources::ClearCache();
    }
    ~SourceAssets() {
        engine::Paths::SetAssetsPath(m_previous);
        engine::Resources::ClearCache();
    }
    SourceAssets(const SourceAssets&) = delete;
    SourceAssets& operator=(const SourceAssets&) = delete;

private:
    std::string m_previous;
};

// A square SVG of one colour, or split into a left and a right colour.
inline std::string SplitSquareSvg(const std::string& left, const std::string& right) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
           "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"" +
           left +
           "\"/>"
           "<rect x=\"5\" y=\"0\" width=\"5\" height=\"10\" fill=\"" +
           right + "\"/></svg>";
}
inline std::string SquareSvg(const std::string& fill) {
    return SplitSquareSvg(fill, fill);
}

// Writes a PNG of w x h pixels: the left half one colour, the right half another.
inline void WriteSplitPng(const std::string& path, int w, int h, SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// An interface element under a parent (or the canvas), anchored on the parent's bottom-left
// corner, with its bottom-left corner at (x, y) canvas units.
inline engine::GameObject* UiElement(engine::Scene& scene, const std::string& name, float x,
                                     float y, float w, float h,
                                     engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene.CreateGameObject(name, parent);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x, y};
    return o;
}

// A scene with a camera at the origin over an off-screen picture of 100 x 100 pixels:
// the camera shows 10 world units top to bottom, so one world unit is 10 pixels.
class SceneWithCamera {
public:
    explicit SceneWithCamera(int width = 100, int height = 100, float size = 5)
        : scene("Test"), target(width, height) {
        engine::Time::Reset();
        cameraObject = scene.CreateGameObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        camera->SetPixelSize(width, height);
    }

    // An object with a sprite renderer at a world position.
    engine::SpriteRenderer* AddSprite(const std::string& name,
                                      std::shared_ptr<engine::Sprite> sprite,
                                      engine::Vector2 position, int order = 0) {
        engine::GameObject* o = scene.CreateGameObject(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = order;
        return r;
    }

    // A light of the room at a world position.
    engine::Light2D* AddLight(engine::Light2D::Type type, float intensity, engine::Vector2 at = {},
                              float radius = 3) {
        engine::GameObject* o = scene.CreateGameObject("light");
        o->transform().SetPosition(at);
        auto* light = o->AddComponent<engine::Light2D>();
        light->lightType = type;
        light->intensity = intensity;
        light->radius = radius;
        return light;
    }

    // An interface element under a parent (or the canvas): see UiElement.
    engine::GameObject* Element(const std::string& name, float x, float y, float w, float h,
                                engine::GameObject* parent = nullptr) {
        return UiElement(scene, name, x, y, w, h, parent);
    }

    // Whole frames of game time, as the main loop runs them.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            test::RunStandaloneFrame(scene, seconds);
        }
    }

    void Draw() {
        engine::Graphics g = target.graphics();
        scene.Render(g);
    }

    // A pixel as bytes, for readable expectations.
    SDL_Color Pixel(int x, int y) const {
        engine::Color c = target.PixelAt(x, y);
        return {engine::Color::ToByte(c.r), engine::Color::ToByte(c.g), engine::Color::ToByte(c.b),
                engine::Color::ToByte(c.a)};
    }

    engine::Scene scene;
    engine::OffscreenRenderer target;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

// Compares bytes with a tolerance, printing all channels on failure.
inline ::testing::AssertionResult Near(SDL_Color actual, SDL_Color expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << ") is not near (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace test
