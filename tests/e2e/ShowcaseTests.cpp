/*
 * Runs the game binary once for the whole suite and judges its one screenshot by counting pixels
 * in fixed rectangles or comparing single points. The suite's setup loads the picture into a
 * shared surface, which the tests only read, so they can run in any order. The thresholds leave
 * room for soft edges and small shifts, but the coordinates hold only for this picture size.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// The engine showcase after two seconds, as the game binary draws it headless at 540x960.
class ShowcaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch.emplace("showcase");
        const fs::path& dir = scratch->path();
        fs::path png = dir / "showcase.png";
        std::string command =
            std::string(QUILLO_BINARY_DIR) +
            "/quillo --headless --scene EngineShowcase --frames 120 --seed 1 --data-dir " +
            dir.string() + " --screenshot " + png.string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        shot = IMG_Load(png.string().c_str());
        ASSERT_NE(shot, nullptr);
        // RGBA32 puts the bytes in the order R, G, B, A on every platform, which At relies on. The
        // conversion makes a new surface, so the loaded one is freed separately.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
        shot = rgba;
    }
    static void TearDownTestSuite() {
        if (shot) SDL_FreeSurface(shot);
        scratch.reset();
    }
    static SDL_Color At(int x, int y) {
        // Rows are pitch bytes apart, which may be more than w * 4. Nothing checks the bounds: x
        // and y must lie inside the picture.
        const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static int Brightness(SDL_Color c) { return c.r + c.g + c.b; }
    static int Distance(SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // Pixels of a rectangle for which `test` holds.
    template <class Test>
    static int Count(SDL_Rect r, Test test) {
        int n = 0;
        // The right and bottom edges are excluded: {390, 170, 50, 50} tests x 390 to 439, 2500
        // pixels in all.
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    static inline std::optional<test::ScratchDir> scratch;
    static inline SDL_Surface* shot = nullptr;
};

TEST_F(ShowcaseTest, EveryButtonIsBlueWithALightLabel) {
    ASSERT_EQ(shot->w, 540);
    for (int i = 0; i < 6; ++i) {
        // Six buttons stand 66 pixels apart, the last at y 368. Each rectangle has 9240 pixels, so
        // the blue face must fill a bit under half.
        SDL_Rect button{165, 38 + i * 66, 210, 44};
        SCOPED_TRACE(i);
        EXPECT_GT(Count(button, [](SDL_Color c) { return c.b > c.r + 60; }), 4000) << "blue face";
        EXPECT_GT(Count(button, [](SDL_Color c) { return Brightness(c) > 560; }), 150)
            << "label ink";
    }
}

TEST_F(ShowcaseTest, TheBoxFellOntoTheFloor) {
    // The pixel at (20, 470) stands for the bare background; anything more than 40 away from it,
    // summed over red, green and blue, counts as an object.
    auto differs = [](SDL_Color c) { return Distance(c, At(20, 470)) > 40; };
    EXPECT_LT(Count({390, 170, 50, 50}, differs), 50) << "nothing left where the box started";
    EXPECT_GT(Count({350, 740, 70, 80}, differs), 2500) << "the box sits on the floor";
    EXPECT_GT(Count({30, 850, 480, 60}, differs), 15000) << "the floor";
}

TEST_F(ShowcaseTest, TheBurstSparkles) {
    // Golden sparks over the dark night background, well above the box.
    EXPECT_GT(Count({300, 560, 170, 140}, [](SDL_Color c) { return c.r > c.b + 30; }), 150);
}

TEST_F(ShowcaseTest, ThePointLightBrightensTheNightAroundTheCat) {
    // Both points share x 40, so only their height sets them apart.
    EXPECT_GT(Brightness(At(40, 700)), Brightness(At(40, 470)) + 60) << "lit near the light";
    SDL_Color night = At(40, 470);
    EXPECT_LT(night.r, night.g) << "the night filter takes red away";
    EXPECT_LE(night.g, night.b);
    EXPECT_LT(Brightness(night), 200) << "dark away from the light";
}

}  // namespace
