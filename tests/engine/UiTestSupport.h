#pragma once
// Helpers for the interface tests: a flat test picture, an off-screen software target with pixel
// reads, and a scene driven frame by frame with synthetic SDL input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameDriver.h"
#include "support/SdlEvents.h"

namespace test {

// A picture that fills its rectangle with the tint, so that drawing through a sprite shows.
class FlatTestSprite final : public engine::Sprite {
public:
    explicit FlatTestSprite(engine::Vector2 size = {64, 32}) : m_size(size) {}
    const std::string& name() const override { return m_name; }
    engine::Vector2 pixelSize() const override { return m_size; }
    void Draw(SDL_Renderer* renderer, const SDL_FRect& destination, const SDL_Color& tint,
              bool = false, float = 0) const override {
        ++draws;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer, &destination);
    }
    mutable int draws = 0;

private:
    std::string m_name = "flat";
    engine::Vector2 m_size;
};

// An off-screen RGBA surface with a software renderer; pixels read back after drawing.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    void Clear(SDL_Color c = {0, 0, 0, 255}) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer);
    }
    void Read() {
        pixels.assign(std::size_t(surface->w * surface->h), 0);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             surface->w * 4);
    }
    SDL_Color At(int x, int y) const {
        Uint32 p = pixels[std::size_t(y * surface->w + x)];
        const auto* b = reinterpret_cast<const Uint8*>(&p);
        return {b[0], b[1], b[2], b[3]};
    }
    // Pixels inside (or, with inside false, outside) a rectangle that differ from the background.
    int CountInk(const SDL_Rect& r, bool inside, SDL_Color background = {0, 0, 0, 255}) const {
        int count = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                SDL_Color c = At(x, y);
                bool ink = c.r != background.r || c.g != background.g || c.b != background.b;
                if (in == inside && ink) ++count;
            }
        return count;
    }
    // The box around every pixel that differs from the background; w = 0 when there is none.
    SDL_Rect InkBounds(SDL_Color background = {0, 0, 0, 255}) const {
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                SDL_Color c = At(x, y);
                if (c.r == background.r && c.g == background.g && c.b == background.b) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
        if (x1 < 0) return {0, 0, 0, 0};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Uint32> pixels;
};

using test::KeyDown;
using test::MouseButton;
using test::MouseMove;
using test::TextTyped;

// A scene with a canvas at a screen size, driven frame by frame as the main loop drives it.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(540, 960);
        scene = std::make_unique<engine::Scene>("UiTest");
        canvas().SetScreenSize(540, 960);
    }
    void TearDown() override {
        scene.reset();
        engine::Input::Reset();
    }

    engine::ui::Canvas& canvas() { return engine::ui::Canvas::Of(*scene); }

    // An element under a parent (or the canvas), anchored on the parent's bottom-left corner,
    // with its bottom-left corner at (x, y) canvas units.
    engine::GameObject* Element(const std::string& name, float x, float y, float w, float h,
                                engine::GameObject* parent = nullptr) {
        return test::UiElement(*scene, name, x, y, w, h, parent);
    }

    // One frame: the events, then the scene's frame (the canvas dispatches at its end).
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        test::FeedFrameInput(events);
        test::RunStandaloneFrame(*scene);
    }
    void Press(float x, float y) { Frame({MouseMove(x, y), MouseButton(true, x, y)}); }
    void MoveTo(float x, float y) { Frame({MouseMove(x, y)}); }
    void Release(float x, float y) { Frame({MouseMove(x, y), MouseButton(false, x, y)}); }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }

    // Draws the scene into an off-screen target of the given size and reads its pixels.
    SoftwareTarget& Draw(int width = 540, int height = 960) {
        if (targets.empty() || targets.back()->surface->w != width ||
            targets.back()->surface->h != height)
            targets.push_back(std::make_unique<SoftwareTarget>(width, height));
        SoftwareTarget& target = *targets.back();
        target.Clear();
        engine::Graphics graphics{target.renderer, width, height};
        scene->Render(graphics);
        target.Read();
        return target;
    }

    // Every target drawn into outlives the scene, whose labels hold textures of it.
    std::vector<std::unique_ptr<SoftwareTarget>> targets;
    std::unique_ptr<engine::Scene> scene;
};

}  // namespace test
